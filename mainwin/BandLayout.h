#pragma once
// The client area of the main window laid out as its form library aligns panels: bands aligned to
// the top keep their heights one below the other, a strip aligned to the bottom keeps its height at
// the bottom edge, and the one filling widget takes what is left between them, down to nothing.
// The bands never make the window grow: what does not fit is cut off at the window's bottom edge.
#include <QLayout>
#include <vector>

namespace logven::mainwin {

enum class BandAlign { Top, Bottom, Fill };

struct BandPlace {
  int top = 0, height = 0;
  bool operator==(const BandPlace&) const = default;
};

// Places the visible items (alignment and wanted height, in the order added) in a client area of
// the given height. Top bands from the top down, bottom strips from the bottom up, each at its own
// height; the filling item (one is expected) takes the room between them, never below 0.
std::vector<BandPlace> PlaceBands(int clientHeight, const std::vector<std::pair<BandAlign, int>>& items);

// The most height the item at `index` may take while every other band and strip keeps its whole
// height in the client area (the filling item may get nothing).
int RoomForBand(int clientHeight, const std::vector<std::pair<BandAlign, int>>& items, std::size_t index);

class BandLayout : public QLayout {
 public:
  explicit BandLayout(QWidget* parent) : QLayout(parent) {}
  ~BandLayout() override;

  void AddBand(QWidget* widget, BandAlign align);
  // RoomForBand for a band of this layout, in the client area as it is now.
  int RoomFor(const QWidget* band) const;

  // QLayout
  void addItem(QLayoutItem* item) override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;

 private:
  struct Entry {
    QLayoutItem* item;
    BandAlign align;
  };
  // The shown items with their alignment and wanted height.
  std::vector<std::pair<BandAlign, int>> Wanted(std::vector<QLayoutItem*>* shown) const;

  std::vector<Entry> items_;
};

}  // namespace logven::mainwin
