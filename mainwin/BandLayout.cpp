/*
 * Lays out the client area's bands: Wanted lists the visible items with alignment and height,
 * PlaceBands turns that list into tops and heights, and setGeometry gives each item the full width
 * at its place. RoomFor runs the same list through RoomForBand to cap a band's height. The layout
 * owns its items and deletes those it still holds when destroyed.
 */
#include "mainwin/BandLayout.h"

#include <QWidget>
#include <algorithm>

namespace logven::mainwin {

std::vector<BandPlace> PlaceBands(int clientHeight, const std::vector<std::pair<BandAlign, int>>& items) {
  std::vector<BandPlace> out(items.size());
  int top = 0, bottom = clientHeight;
  std::vector<std::size_t> fills;
  for (std::size_t i = 0; i < items.size(); ++i) {
    const auto [align, height] = items[i];
    if (align == BandAlign::Top) {
      out[i] = {top, height};
      top += height;
    } else if (align == BandAlign::Bottom) {
      bottom -= height;
      out[i] = {bottom, height};
    } else {
      fills.push_back(i);
    }
  }
  // Fill items are placed only after every top and bottom band, so their position in the list does
  // not matter: height 500 with Top 40, Fill, Bottom 20, Top 30 gives the fill top 70, height 410.
  for (std::size_t i : fills) out[i] = {top, std::max(0, bottom - top)};
  return out;
}

int RoomForBand(int clientHeight, const std::vector<std::pair<BandAlign, int>>& items, std::size_t index) {
  int others = 0;
  for (std::size_t i = 0; i < items.size(); ++i)
    if (i != index && items[i].first != BandAlign::Fill) others += items[i].second;
  // E.g. height 500 with Top 40, Top 30, Bottom 20 and index 0 gives 450; the result is negative
  // when the others already exceed the height.
  return clientHeight - others;
}

BandLayout::~BandLayout() {
  for (Entry& e : items_) delete e.item;
}

void BandLayout::AddBand(QWidget* widget, BandAlign align) {
  addChildWidget(widget);
  items_.push_back({new QWidgetItem(widget), align});
  invalidate();
}

// Items Qt adds this way become top bands.
void BandLayout::addItem(QLayoutItem* item) {
  items_.push_back({item, BandAlign::Top});
}

QLayoutItem* BandLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)].item : nullptr;
}

// The removed item goes to the caller, as the destructor deletes only what is still in items_.
QLayoutItem* BandLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[static_cast<std::size_t>(index)].item;
  items_.erase(items_.begin() + index);
  return item;
}

QSize BandLayout::sizeHint() const {
  QSize s(0, 0);
  for (const Entry& e : items_) {
    if (e.item->isEmpty()) continue;
    const QSize h = e.item->sizeHint();
    s = QSize(std::max(s.width(), h.width()), s.height() + h.height());
  }
  return s;
}

// No least size: the window may be made as small as the user likes, the bands are then cut off.
QSize BandLayout::minimumSize() const {
  return QSize(0, 0);
}

std::vector<std::pair<BandAlign, int>> BandLayout::Wanted(std::vector<QLayoutItem*>* shown) const {
  std::vector<std::pair<BandAlign, int>> wanted;
  for (const Entry& e : items_) {
    if (e.item->isEmpty()) continue;  // hidden: takes no room
    // A band's height is its fixed height (a widget's size hint bounded by its least and most size).
    wanted.emplace_back(e.align, e.align == BandAlign::Fill ? 0 : e.item->sizeHint().height());
    if (shown) shown->push_back(e.item);
  }
  return wanted;
}

int BandLayout::RoomFor(const QWidget* band) const {
  std::vector<QLayoutItem*> shown;
  const auto wanted = Wanted(&shown);
  const auto at = std::find_if(shown.begin(), shown.end(), [band](QLayoutItem* i) { return i->widget() == band; });
  const QWidget* area = parentWidget();
  const int height = area ? area->contentsRect().height() : geometry().height();
  // A band not among the shown items gives index shown.size(), so every band counts.
  return RoomForBand(height, wanted, static_cast<std::size_t>(at - shown.begin()));
}

void BandLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  std::vector<QLayoutItem*> shown;
  const std::vector<BandPlace> places = PlaceBands(rect.height(), Wanted(&shown));
  for (std::size_t i = 0; i < shown.size(); ++i)
    shown[i]->setGeometry(QRect(rect.left(), rect.top() + places[i].top, rect.width(), places[i].height));
}

}  // namespace logven::mainwin
