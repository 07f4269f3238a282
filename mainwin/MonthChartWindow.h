#pragma once
// The window "グラフ": the reported posts of the last search per month (MonthChart), the total and the
// posts without a date, saved as a PNG picture or as CSV lines ("YYYY-MM,count", then "none,count").
#include <QWidget>
#include <cstdint>
#include <string>

#include "engine/MonthSeries.h"

class QFileDialog;
class QLabel;
class QPushButton;

namespace logven::mainwin {

class MonthChart;

class MonthChartWindow : public QWidget {
  Q_OBJECT
 public:
  explicit MonthChartWindow(QWidget* parent = nullptr);

  void SetSeries(const engine::MonthSeries& series);

  // Writes the chart as a PNG picture / the series as CSV; false when the file cannot be written.
  bool SavePng(const QString& path) const;
  bool SaveCsv(const QString& path) const;

 signals:
  // A month's bar was clicked: where its first post begins in the result text.
  void postChosen(std::uint64_t resultTextOffset);

 private:
  enum class Kind { Png, Csv };
  void AskWhere(Kind kind);

  engine::MonthSeries series_;
  MonthChart* chart_ = nullptr;
  QLabel* totals_ = nullptr;
  QLabel* note_ = nullptr;  // the outcome of the last save
  QFileDialog* saveDialog_ = nullptr;
};

}  // namespace logven::mainwin
