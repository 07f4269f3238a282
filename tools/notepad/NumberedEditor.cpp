/*
 * Adds an optional line-number margin to a plain text editor and draws a picture over each control
 * character's cell. The margin is a child widget that hands its painting to paintNumbers, which
 * walks the blocks downward from the first visible one. fitMargin widens the viewport's left
 * margin whenever the block count, the size or the line-number setting changes. Each updateRequest
 * scrolls or repaints the margin to match the text.
 */
#include "NumberedEditor.h"

#include <QPaintEvent>
#include <QPainter>
#include <QTextBlock>
#include <QTextLayout>

#include "RowDecoder.h"
#include "ViewColors.h"

namespace logven::notepad {

class NumberMargin : public QWidget {
 public:
  explicit NumberMargin(NumberedEditor* editor) : QWidget(editor), editor_(editor) {}

 protected:
  void paintEvent(QPaintEvent* event) override { editor_->paintNumbers(event); }

 private:
  NumberedEditor* editor_;
};

NumberedEditor::NumberedEditor(QWidget* parent) : QPlainTextEdit(parent) {
  numbers_ = new NumberMargin(this);
  numbers_->hide();
  connect(this, &QPlainTextEdit::blockCountChanged, this, &NumberedEditor::fitMargin);
  connect(this, &QPlainTextEdit::updateRequest, this, [this](const QRect& rect, int dy) {
    // A hidden margin is never drawn, so its scroll and update requests are skipped.
    if (!numbers_->isVisible()) return;
    // A nonzero dy means the text scrolled, and shifting the margin's pixels by the same amount
    // keeps the numbers level with their lines.
    if (dy != 0) {
      numbers_->scroll(0, dy);
    } else {
      numbers_->update(0, rect.y(), numbers_->width(), rect.height());
    }
  });
}

void NumberedEditor::setLineNumbers(bool on) {
  numbers_->setVisible(on);
  fitMargin();
}

int NumberedEditor::marginWidth() const {
  if (!numbers_->isVisible()) return 0;
  // At least four digits, plus two zero widths of padding; with 12345 lines that is five digits,
  // so seven zero widths.
  const int digits = std::max(4, static_cast<int>(QString::number(blockCount()).size()));
  return fontMetrics().horizontalAdvance(QLatin1Char('0')) * (digits + 2);
}

void NumberedEditor::fitMargin() {
  // The viewport moves right by the margin's width, and the margin widget fills that strip inside
  // the frame.
  setViewportMargins(marginWidth(), 0, 0, 0);
  const QRect inside = contentsRect();
  numbers_->setGeometry(inside.left(), inside.top(), marginWidth(), inside.height());
}

void NumberedEditor::resizeEvent(QResizeEvent* event) {
  QPlainTextEdit::resizeEvent(event);
  fitMargin();
}

void NumberedEditor::paintEvent(QPaintEvent* event) {
  QPlainTextEdit::paintEvent(event);
  // The highlighter left the control characters' cells empty on the mark's background.
  QPainter painter(viewport());
  painter.setFont(font());
  painter.setPen(controlForeground());
  const QPointF offset = contentOffset();
  for (QTextBlock block = firstVisibleBlock(); block.isValid(); block = block.next()) {
    const QRectF box = blockBoundingGeometry(block).translated(offset);
    // Blocks come in document order, so the first one below the damaged area ends the walk.
    if (box.top() > event->rect().bottom()) break;
    if (!block.isVisible() || box.bottom() < event->rect().top()) continue;
    const QString text = block.text();
    const QTextLayout* layout = block.layout();
    for (int i = 0; i < static_cast<int>(text.size()); ++i) {
      if (!isControlChar(text[i].unicode())) continue;
      const QTextLine line = layout->lineForTextPosition(i);
      if (!line.isValid()) continue;
      // The cell runs from this character's x to the next one's, so the picture takes the
      // character's own width, on wrapped lines too.
      const qreal left = line.cursorToX(i), right = line.cursorToX(i + 1);
      const QRectF cell(box.left() + left, box.top() + line.y(), right - left, line.height());
      painter.drawText(cell, Qt::AlignCenter, QString(QChar(controlPicture(text[i].unicode()))));
    }
  }
}

void NumberedEditor::paintNumbers(QPaintEvent* event) {
  QPainter painter(numbers_);
  painter.fillRect(event->rect(), palette().brush(QPalette::AlternateBase));
  painter.setPen(palette().color(QPalette::PlaceholderText));
  painter.setFont(font());
  const int right = numbers_->width() - fontMetrics().horizontalAdvance(QLatin1Char('0'));
  QTextBlock block = firstVisibleBlock();
  qreal top = blockBoundingGeometry(block).translated(contentOffset()).top();
  while (block.isValid() && top <= event->rect().bottom()) {
    const qreal height = blockBoundingRect(block).height();
    if (block.isVisible() && top + height >= event->rect().top())
      painter.drawText(QRectF(0, top, right, fontMetrics().height()), Qt::AlignRight | Qt::AlignVCenter,
                       QString::number(block.blockNumber() + 1));
    // Only the first block's top comes from its geometry; each later top adds the heights above
    // it.
    top += height;
    block = block.next();
  }
}

}  // namespace logven::notepad
