/*
 * Draws a month series as bars. SetSeries copies the months and their highest count, and each
 * paint derives the scale step and ceiling from that count. ColumnOf splits the plot into equal
 * columns by index, and MonthAt inverts that split, so painting, tooltips and clicks agree on
 * which column is which month. A left click on a month with posts emits that month's first-post
 * offset.
 */
#include "mainwin/MonthChart.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

namespace logven::mainwin {

namespace {
// Margins around the plot, in pixels: the left one holds the scale's counts, the bottom one the
// year marks and labels.
constexpr int kLeft = 56, kRight = 12, kTop = 12, kBottom = 36;  // room for the scale and the years

// 1, 2, 5 times a power of ten: the step of the scale, so that about four steps reach the highest bar.
std::int64_t ScaleStep(std::int64_t highest) {
  std::int64_t step = 1;
  while (true) {
    // Tries 1, 2, 5, 10, 20, 50 and so on, and takes the first whose four steps reach the highest
    // count. For highest 37, 4, 8 and 20 fall short, and 10 × 4 = 40 does, so the step is 10.
    for (const std::int64_t m : {1, 2, 5})
      if (step * m * 4 >= highest) return step * m;
    step *= 10;
  }
}
}  // namespace

MonthChart::MonthChart(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MonthChart"));
  setMouseTracking(true);
  setAutoFillBackground(true);
  QPalette p = palette();
  p.setColor(QPalette::Window, Qt::white);
  setPalette(p);
}

void MonthChart::SetSeries(const engine::MonthSeries& series) {
  months_ = series.Months();
  highest_ = 0;
  // Stays 0 for an empty series or one without posts; Ceiling and the scale then use 1 instead.
  for (const auto& m : months_) highest_ = std::max(highest_, m.posts);
  update();
}

QRect MonthChart::PlotArea() const {
  return QRect(kLeft, kTop, std::max(1, width() - kLeft - kRight), std::max(1, height() - kTop - kBottom));
}

std::int64_t MonthChart::Ceiling() const {
  const std::int64_t step = ScaleStep(std::max<std::int64_t>(highest_, 1));
  // Rounds up to whole steps: highest 37, step 10 gives (37 + 9) / 10 × 10 = 40. With highest 0,
  // the step is 1 and the ceiling 1.
  return (std::max<std::int64_t>(highest_, 1) + step - 1) / step * step;
}

QRect MonthChart::ColumnOf(std::size_t i) const {
  const QRect plot = PlotArea();
  const auto n = static_cast<double>(std::max<std::size_t>(months_.size(), 1));
  // Both edges come from the plot width times i / n, truncated, so neighbours share an edge and
  // the columns tile the plot. For width 100 and 3 months the edges are 0, 33, 66 and 100.
  const int left = plot.left() + static_cast<int>(plot.width() * static_cast<double>(i) / n);
  const int right = plot.left() + static_cast<int>(plot.width() * static_cast<double>(i + 1) / n);
  // The right edge stops one short of the next column's left edge. The max keeps the column one
  // pixel wide when there are more months than pixels.
  return QRect(QPoint(left, plot.top()), QPoint(std::max(left, right - 1), plot.bottom()));
}

std::optional<std::size_t> MonthChart::MonthAt(QPoint point) const {
  const QRect plot = PlotArea();
  if (months_.empty() || !plot.contains(point)) return std::nullopt;
  // The columns tile the plot: the estimate is off by one at most where a column's edge was rounded.
  auto i = std::min(static_cast<std::size_t>(static_cast<double>(point.x() - plot.left()) *
                                             static_cast<double>(months_.size()) / plot.width()),
                    months_.size() - 1);
  // The proportional estimate can land one column off; the real edges from ColumnOf settle it
  // either way.
  if (i > 0 && point.x() < ColumnOf(i).left()) --i;
  if (i + 1 < months_.size() && point.x() > ColumnOf(i).right()) ++i;
  return i;
}

QString MonthChart::MonthText(std::size_t i) const {
  const auto& m = months_.at(i);
  return QString::fromUtf8("%1年%2月：%3件").arg(m.year).arg(m.month, 2, 10, QLatin1Char('0')).arg(m.posts);
}

void MonthChart::paintEvent(QPaintEvent*) {
  QPainter p(this);
  const QRect plot = PlotArea();
  const QFontMetrics fm = p.fontMetrics();
  // The scale: lines at each step, the counts at the left.
  const std::int64_t ceiling = Ceiling();
  const std::int64_t step = ScaleStep(std::max<std::int64_t>(highest_, 1));
  for (std::int64_t v = 0; v <= ceiling; v += step) {
    // Counts map linearly onto the height: 0 on the bottom line, the ceiling at the top.
    const int y = plot.bottom() - static_cast<int>(static_cast<double>(plot.height()) * static_cast<double>(v) /
                                                   static_cast<double>(ceiling));
    p.setPen(QColor(225, 225, 225));
    p.drawLine(plot.left(), y, plot.right(), y);
    p.setPen(Qt::black);
    p.drawText(QRect(0, y - fm.height() / 2, kLeft - 6, fm.height()), Qt::AlignRight | Qt::AlignVCenter,
               QString::number(v));
  }
  // The bars; a month without posts draws nothing.
  for (std::size_t i = 0; i < months_.size(); ++i) {
    const QRect column = ColumnOf(i);
    if (!months_[i].posts) continue;
    // At least one pixel high, so even a single post shows beside a tall bar.
    const int h = std::max(1, static_cast<int>(static_cast<double>(plot.height()) *
                                               static_cast<double>(months_[i].posts) / static_cast<double>(ceiling)));
    QRect bar(column.left(), plot.bottom() - h + 1, column.width(), h);
    // A one-pixel gap on each side separates wide bars; bars of 3 pixels or less fill their
    // column.
    if (bar.width() > 3) bar.adjust(1, 0, -1, 0);
    p.fillRect(bar, QColor(40, 110, 190));
  }
  // The axis and the years: a mark at each January (and at the first month), its year under it.
  p.setPen(Qt::black);
  p.drawLine(plot.bottomLeft(), plot.bottomRight());
  p.drawLine(plot.topLeft(), plot.bottomLeft());
  int lastLabelEnd = -1;
  for (std::size_t i = 0; i < months_.size(); ++i) {
    // Only January and the first month get a mark.
    if (i != 0 && months_[i].month != 1) continue;
    const int x = ColumnOf(i).left();
    p.drawLine(x, plot.bottom(), x, plot.bottom() + 5);
    const QString year = QString::number(months_[i].year);
    // The tick is drawn even when its year is skipped; a label needs 6 pixels of room after the
    // previous one.
    if (x <= lastLabelEnd) continue;  // years too close to name them all
    p.drawText(QPoint(x + 2, plot.bottom() + 6 + fm.ascent()), year);
    lastLabelEnd = x + 2 + fm.horizontalAdvance(year) + 6;
  }
}

bool MonthChart::event(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    auto* help = static_cast<QHelpEvent*>(event);
    if (const auto i = MonthAt(help->pos())) {
      // Passing the column keeps the tip up while the pointer stays inside that column.
      QToolTip::showText(help->globalPos(), MonthText(*i), this, ColumnOf(*i));
    } else {
      QToolTip::hideText();
      event->ignore();
    }
    return true;
  }
  return QWidget::event(event);
}

void MonthChart::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const auto i = MonthAt(event->position().toPoint());
  // Months without posts are ignored, so no offset is emitted for a gap.
  if (i && months_[*i].posts) emit monthChosen(months_[*i].firstPost);
}

}  // namespace logven::mainwin
