/*
 * Builds the child widgets that the box forms share (the memo, the hidden measuring label and the
 * two icon labels) and recolours the icon. BoxIcon keeps the source picture and the last fill
 * colour, so paint redraws Image1 only when the colour differs or the label has no picture yet.
 */
#include "kit/BoxWidgets.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <algorithm>

#include "kit/KitLook.h"

namespace logven::kit {

QPlainTextEdit* MakeMemo(QWidget* parent) {
  auto* memo = new QPlainTextEdit(parent);
  memo->setObjectName("MemoMsg");
  memo->setReadOnly(true);
  memo->setFrameShape(QFrame::NoFrame);
  memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  memo->viewport()->setAutoFillBackground(false);  // the memo shows the form's colour
  return memo;
}

void FillMemo(QPlainTextEdit* memo, const QString& memoText) {
  QString shown = memoText;
  // "\r\n" is collapsed first and lone carriage returns are removed afterwards, so MemoText output
  // and the plain message show the same lines.
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  shown.remove(QLatin1Char('\r'));
  memo->setPlainText(shown);
}

int MemoLineHeight(const QPlainTextEdit* memo) {
  const QFontMetrics fm(memo->font());
  // Taking the larger of line spacing and font height keeps a line from being measured shorter
  // than either.
  return std::max(fm.lineSpacing(), fm.height());
}

QLabel* MakeMeasureLabel(QWidget* parent) {
  auto* msg = new QLabel(parent);
  msg->setObjectName("Msg");
  msg->setTextFormat(Qt::PlainText);  // measures the message as the memo shows it, markup and all
  msg->setVisible(false);
  return msg;
}

void BoxIcon::MakeLabels(QWidget* parent, QLabel*& image1, QLabel*& image2) const {
  image1 = new QLabel(parent);
  image1->setObjectName("Image1");
  // The fixed 32x32 at 16,16 matches the default iconLeft and icon size of BoxParts.
  image1->setGeometry(16, 16, 32, 32);
  image2 = new QLabel(parent);
  image2->setObjectName("Image2");
  image2->setGeometry(16, 16, 32, 32);
  image2->setPixmap(QPixmap::fromImage(source_));
  image2->setVisible(false);
}

BoxIcon::BoxIcon(QImage source, QColor transparent) : source_(std::move(source)), transparent_(transparent) {}

void BoxIcon::paint(QLabel* image1, const QColor& fill) {
  // lastFill_ starts as an invalid colour, so the first call always draws.
  if (fill == lastFill_ && !image1->pixmap().isNull()) return;
  lastFill_ = fill;
  image1->setPixmap(QPixmap::fromImage(ReplaceColor(source_, transparent_, fill)));
}

}  // namespace logven::kit
