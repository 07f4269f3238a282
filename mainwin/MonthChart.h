#pragma once
// The reported posts per month drawn as bars over the months the posts cover: the years marked below,
// months without posts left as gaps. Pointing at a month shows its month and count; a click on a
// month with posts asks for its first post.
#include <QWidget>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/MonthSeries.h"

namespace logven::mainwin {

class MonthChart : public QWidget {
  Q_OBJECT
 public:
  explicit MonthChart(QWidget* parent = nullptr);

  void SetSeries(const engine::MonthSeries& series);
  const std::vector<engine::MonthSeries::Month>& months() const { return months_; }

  // The month under a point of the widget (an index in months()), none outside the bars' area.
  std::optional<std::size_t> MonthAt(QPoint point) const;
  // Where month i's bar stands (its full height when it has no posts: the column it owns).
  QRect ColumnOf(std::size_t i) const;
  // "1998年01月：12件": what pointing at month i shows.
  QString MonthText(std::size_t i) const;

  QSize sizeHint() const override { return {640, 320}; }
  QSize minimumSizeHint() const override { return {240, 160}; }

 signals:
  // A month with posts was clicked: where its first post begins in the result text.
  void monthChosen(std::uint64_t firstPost);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QRect PlotArea() const;
  std::int64_t Ceiling() const;  // the count the top of the plot stands for

  std::vector<engine::MonthSeries::Month> months_;
  std::int64_t highest_ = 0;
};

}  // namespace logven::mainwin
