/*
 * Provides the list model of FilterHit rows, the marks strip beside the scroll bar, and the pane
 * that holds the words box, a status label and the list. The model stores only hits. The text of
 * each row comes from the LineText callback given to reset(), and it is asked for whenever a row
 * is shown. The pane turns a click or activation of a row into lineChosen with that row's hit, and
 * Enter in the words box into wordsChanged.
 */
#include "FilterPane.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QVBoxLayout>

#include "ViewColors.h"

namespace logven::notepad {

void FilterModel::reset(LineText text) {
  // The hits are dropped and the callback replaced inside one model reset, so a view never shows
  // old rows through the new callback.
  beginResetModel();
  hits_.clear();
  text_ = std::move(text);
  endResetModel();
}

void FilterModel::append(const std::vector<FilterHit>& hits) {
  // An empty batch returns here, since beginInsertRows would otherwise get a last row before its
  // first.
  if (hits.empty()) return;
  const int first = static_cast<int>(hits_.size());
  // New rows follow the current last row. For example, with 10 hits already and 3 new ones, the
  // new rows are 10 to 12.
  beginInsertRows({}, first, first + static_cast<int>(hits.size()) - 1);
  hits_.insert(hits_.end(), hits.begin(), hits.end());
  endInsertRows();
}

int FilterModel::rowCount(const QModelIndex& parent) const {
  // The list is flat: only the invisible root has children.
  return parent.isValid() ? 0 : static_cast<int>(hits_.size());
}

QVariant FilterModel::data(const QModelIndex& index, int role) const {
  if (role != Qt::DisplayRole || !index.isValid() || index.row() >= static_cast<int>(hits_.size())) return {};
  const FilterHit& hit = hits_[static_cast<std::size_t>(index.row())];
  // hit.line counts from 0 but is shown counting from 1, right-aligned in 8 characters. Without a
  // callback, the text part is empty.
  return QStringLiteral("%1: %2").arg(hit.line + 1, 8).arg(text_ ? text_(hit) : QString());
}

MatchMarks::MatchMarks(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("MatchMarks"));
  setFixedWidth(7);
}

void MatchMarks::setPlaces(std::vector<double> places) {
  places_ = std::move(places);
  update();
}

void MatchMarks::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().brush(QPalette::Window));
  if (places_.empty()) return;
  // One look per pixel row, however many lines there are.
  std::vector<bool> rows(static_cast<std::size_t>(std::max(1, height())), false);
  // The row is place times the number of rows, limited to the last row, with negative places drawn
  // at the top. For example, 100 rows and place 0.5 give row 50.
  for (const double place : places_)
    rows[std::min(rows.size() - 1, static_cast<std::size_t>(std::max(0.0, place) * static_cast<double>(rows.size())))] =
        true;
  for (std::size_t y = 0; y < rows.size(); ++y)
    if (rows[y]) painter.fillRect(QRect(1, static_cast<int>(y) - 1, width() - 2, 3), markBackground().darker(160));
}

FilterPane::FilterPane(QWidget* parent) : QWidget(parent) {
  setObjectName(QStringLiteral("FilterPane"));
  auto* label = new QLabel(QStringLiteral("一致する行(&W):"), this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("FilterWords"));
  edit_->setPlaceholderText(QStringLiteral("空欄のときは検索の語"));
  label->setBuddy(edit_);
  status_ = new QLabel(this);
  // Room for the longest count, so that the box does not jump while the list fills.
  status_->setMinimumWidth(status_->fontMetrics().horizontalAdvance(QStringLiteral("00000000 行（100%）")));
  model_ = new FilterModel(this);
  list_ = new QListView(this);
  list_->setObjectName(QStringLiteral("FilterList"));
  list_->setModel(model_);
  list_->setUniformItemSizes(true);
  list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  auto* head = new QHBoxLayout;
  head->addWidget(label);
  head->addWidget(edit_, 1);
  head->addWidget(status_);
  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(6, 2, 6, 0);
  column->addLayout(head);
  column->addWidget(list_, 1);
  auto choose = [this](const QModelIndex& index) {
    // The row number indexes hits() directly, since the model has one row per hit.
    if (index.isValid()) emit lineChosen(model_->hits()[static_cast<std::size_t>(index.row())]);
  };
  connect(list_, &QListView::clicked, this, choose);
  connect(list_, &QListView::activated, this, choose);
  connect(edit_, &QLineEdit::returnPressed, this, [this] { emit wordsChanged(edit_->text()); });
}

void FilterPane::setStatus(const QString& text) {
  status_->setText(text);
}

}  // namespace logven::notepad
