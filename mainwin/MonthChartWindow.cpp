/*
 * Puts a MonthChart between a totals line and a row of save and close buttons. SetSeries keeps its
 * own copy of the series, which feeds the chart, the totals and later the CSV text. The PNG is
 * grabbed from the chart as drawn. Each save button opens a fresh save dialog, writes to the
 * chosen path and shows the outcome in the note line. Clicks on bars are passed on as postChosen.
 */
#include "mainwin/MonthChartWindow.h"

#include <QBoxLayout>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

#include "engine/MonthLines.h"
#include "mainwin/MonthChart.h"

namespace logven::mainwin {

// Qt::Window makes it a separate top-level window, although it has a parent.
MonthChartWindow::MonthChartWindow(QWidget* parent) : QWidget(parent, Qt::Window) {
  setObjectName(QStringLiteral("MonthChartWindow"));
  setWindowTitle(QString::fromUtf8("グラフ"));
  auto* layout = new QVBoxLayout(this);
  totals_ = new QLabel(this);
  totals_->setObjectName(QStringLiteral("ChartTotals"));
  layout->addWidget(totals_);
  chart_ = new MonthChart(this);
  layout->addWidget(chart_, 1);
  auto* buttons = new QHBoxLayout;
  note_ = new QLabel(this);
  note_->setObjectName(QStringLiteral("ChartNote"));
  buttons->addWidget(note_, 1);
  auto* png = new QPushButton(QString::fromUtf8("PNG保存(&P)"), this);
  png->setObjectName(QStringLiteral("SavePng"));
  auto* csv = new QPushButton(QString::fromUtf8("CSV保存(&C)"), this);
  csv->setObjectName(QStringLiteral("SaveCsv"));
  auto* close = new QPushButton(QString::fromUtf8("閉じる"), this);
  close->setObjectName(QStringLiteral("CloseChart"));
  for (QPushButton* b : {png, csv, close}) buttons->addWidget(b);
  layout->addLayout(buttons);
  connect(png, &QPushButton::clicked, this, [this] { AskWhere(Kind::Png); });
  connect(csv, &QPushButton::clicked, this, [this] { AskWhere(Kind::Csv); });
  connect(close, &QPushButton::clicked, this, &QWidget::close);
  // A signal-to-signal connection: the offset is passed on unchanged.
  connect(chart_, &MonthChart::monthChosen, this, &MonthChartWindow::postChosen);
  resize(680, 400);
}

void MonthChartWindow::SetSeries(const engine::MonthSeries& series) {
  series_ = series;
  chart_->SetSeries(series_);
  totals_->setText(QString::fromUtf8("合計 %1 件　（日付なし %2 件）").arg(series_.total()).arg(series_.undated()));
  // The last save's outcome belonged to the earlier series.
  note_->clear();
}

bool MonthChartWindow::SavePng(const QString& path) const {
  // Renders the chart at its current size, as it is shown.
  return chart_->grab().save(path, "PNG");
}

bool MonthChartWindow::SaveCsv(const QString& path) const {
  const std::string text = engine::MonthLines(series_, ',');
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  // Success needs every byte written and the flush to succeed.
  return file.write(text.data(), static_cast<qint64>(text.size())) == static_cast<qint64>(text.size()) && file.flush();
}

void MonthChartWindow::AskWhere(Kind kind) {
  // Deleting the previous dialog also drops its connection, so only one dialog is open and an
  // older choice cannot save in the other format.
  delete saveDialog_;
  saveDialog_ = new QFileDialog(this);
  saveDialog_->setObjectName(QStringLiteral("ChartSaveDialog"));
  saveDialog_->setOption(QFileDialog::DontUseNativeDialog);
  saveDialog_->setAcceptMode(QFileDialog::AcceptSave);
  const bool png = kind == Kind::Png;
  saveDialog_->setNameFilter(QString::fromUtf8(png ? "PNG画像 (*.png)" : "CSV (*.csv)"));
  saveDialog_->setDefaultSuffix(QString::fromLatin1(png ? "png" : "csv"));
  saveDialog_->selectFile(QString::fromLatin1(png ? "LOGVEN-graph.png" : "LOGVEN-graph.csv"));
  connect(saveDialog_, &QFileDialog::fileSelected, this, [this, png](const QString& path) {
    const bool saved = png ? SavePng(path) : SaveCsv(path);
    note_->setText(saved ? QString::fromUtf8("保存しました：%1").arg(path)
                         : QString::fromUtf8("ｴﾗｰ：保存できませんでした：%1").arg(path));
  });
  // open() returns at once; the file is written later, in the fileSelected handler.
  saveDialog_->open();
}

}  // namespace logven::mainwin
