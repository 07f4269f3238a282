#pragma once
// The list under the text of the lines that hold the words, with their numbers; it fills while the
// lines are looked for, and a click goes to the line. MatchMarks, beside the scroll bar, shows where
// in the text they are.
#include <QAbstractListModel>
#include <QWidget>
#include <functional>
#include <vector>

#include "LineFilter.h"

class QLabel;
class QLineEdit;
class QListView;

namespace logven::notepad {

class FilterModel : public QAbstractListModel {
  Q_OBJECT
 public:
  using LineText = std::function<QString(const FilterHit& hit)>;
  explicit FilterModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}
  void reset(LineText text);
  void append(const std::vector<FilterHit>& hits);
  const std::vector<FilterHit>& hits() const { return hits_; }
  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

 private:
  std::vector<FilterHit> hits_;
  LineText text_;
};

class MatchMarks : public QWidget {
  Q_OBJECT
 public:
  explicit MatchMarks(QWidget* parent = nullptr);
  // Where the marks go, each 0 (the text's top) to 1 (its end).
  void setPlaces(std::vector<double> places);
  QSize sizeHint() const override { return {7, 40}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<double> places_;
};

class FilterPane : public QWidget {
  Q_OBJECT
 public:
  explicit FilterPane(QWidget* parent = nullptr);
  FilterModel* model() const { return model_; }
  QListView* list() const { return list_; }
  QLineEdit* wordEdit() const { return edit_; }
  void setStatus(const QString& text);

 signals:
  // A line of the list was chosen.
  void lineChosen(const FilterHit& hit);
  // New words were typed (Enter).
  void wordsChanged(const QString& words);

 private:
  FilterModel* model_;
  QListView* list_;
  QLineEdit* edit_;
  QLabel* status_;
};

}  // namespace logven::notepad
