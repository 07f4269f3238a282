/*
 * Shows a shared PostForest as a Qt item tree in which each index's internal id is the forest's
 * node number, so index, parent and rowCount only ask the forest for tops, children, parents and
 * rows. A row's text is built only when data asks for it. ShownOf reads up to 512 bytes at the
 * post's place, either from the copy the search kept or from the log file (each path opened once
 * and kept in files_), splits off two lines and derives the number, author, title, date and RNo.
 * Results stay in shown_ until 2048 are held. SetForest resets the model and both caches together,
 * because node numbers and paths belong to one forest.
 */
#include "mainwin/ThreadTreeModel.h"

#include <algorithm>

#include <QColor>
#include <QFont>
#include <string_view>

#include "engine/searcher/PostBoundaries.h"
#include "engine/searcher/PostDate.h"
#include "mainwin/SjisText.h"
#include "shiftjis/LineEnds.h"

namespace logven::mainwin {

namespace {
// At this size the whole cache is cleared, not trimmed, and later rows read their headers again.
constexpr std::size_t kShownKept = 2048;  // rows of header text kept before they are read again
constexpr qint64 kHeaderBytes = 512;      // enough for both header lines

// The first two lines of bytes.
std::pair<std::string_view, std::string_view> TwoLines(std::string_view bytes) {
  // Cuts one line off the front of bytes and moves bytes past it and one following CR, LF or CR
  // LF; for example "a\r\nb" gives "a" and then "b". When no line end is left, the second line is
  // empty.
  auto cut = [&bytes]() {
    std::size_t end = 0;
    while (end < bytes.size() && !text::IsLineEnd(bytes[end])) ++end;
    const std::string_view line = bytes.substr(0, end);
    if (end < bytes.size() && bytes[end] == '\r') ++end;
    if (end < bytes.size() && bytes[end] == '\n') ++end;
    bytes.remove_prefix(end);
    return line;
  };
  // Cut in its own statement so that the first line is taken before the second.
  const std::string_view first = cut();
  return {first, cut()};
}
}  // namespace

ThreadTreeModel::ThreadTreeModel(QObject* parent) : QAbstractItemModel(parent) {}
ThreadTreeModel::~ThreadTreeModel() = default;

// The reset brackets the swap so that views drop every index built on the old forest. The caches
// hold that forest's nodes and paths, so they are cleared inside it. A null forest leaves an empty
// model.
void ThreadTreeModel::SetForest(std::shared_ptr<const PostForest> forest) {
  beginResetModel();
  forest_ = std::move(forest);
  shown_.clear();
  files_.clear();
  endResetModel();
}

// A top-level row takes Top(row) and a child takes Child(node, row) as its internal id. A negative
// argument, a column of Columns or more, or a row past the count gives an invalid index.
QModelIndex ThreadTreeModel::index(int row, int column, const QModelIndex& parent) const {
  if (!forest_ || row < 0 || column < 0 || column >= Columns) return {};
  if (!parent.isValid()) {
    if (static_cast<std::size_t>(row) >= forest_->topCount()) return {};
    return createIndex(row, column, quintptr{forest_->Top(static_cast<std::size_t>(row))});
  }
  const std::uint32_t node = NodeOf(parent);
  if (static_cast<std::uint32_t>(row) >= forest_->ChildCount(node)) return {};
  return createIndex(row, column, quintptr{forest_->Child(node, static_cast<std::uint32_t>(row))});
}

QModelIndex ThreadTreeModel::parent(const QModelIndex& child) const {
  if (!forest_ || !child.isValid()) return {};
  // A parent is always built in column 0, at the row that RowOf gives within its own parent.
  const std::uint32_t up = forest_->Parent(NodeOf(child));
  if (up == PostForest::kNone) return {};
  return createIndex(static_cast<int>(forest_->RowOf(up)), 0, quintptr{up});
}

int ThreadTreeModel::rowCount(const QModelIndex& parent) const {
  if (!forest_) return 0;
  if (!parent.isValid()) return static_cast<int>(forest_->topCount());
  // Only first-column items have children, so the view draws expanders in that column alone.
  if (parent.column() != 0) return 0;
  return static_cast<int>(forest_->ChildCount(NodeOf(parent)));
}

int ThreadTreeModel::columnCount(const QModelIndex&) const {
  return Columns;
}

const ThreadTreeModel::Shown& ThreadTreeModel::ShownOf(std::uint32_t node) const {
  if (const auto it = shown_.find(node); it != shown_.end()) return it->second;
  // The cache is cleared before the new entry goes in, so a reference returned earlier stays valid
  // only until a later call misses.
  if (shown_.size() >= kShownKept) shown_.clear();
  QByteArray bytes;
  const std::uint64_t place = forest_->PlaceOf(node);
  // A copied post is read at base plus place, never past the copy's end. A failed read leaves no
  // bytes, and every field stays empty.
  if (const engine::ThreadHeaders::Copy* copy = forest_->CopyOf(node)) {  // the text as the search read it
    if (copy->text && place < copy->length) {
      bytes.resize(static_cast<qsizetype>(std::min<std::uint64_t>(kHeaderBytes, copy->length - place)));
      if (!copy->text->ReadAt(copy->base + place, bytes.data(), static_cast<std::size_t>(bytes.size()))) bytes.clear();
    }
  } else {
    // A file that fails to open stays in the map closed, and its rows show empty text.
    std::unique_ptr<QFile>& file = files_[forest_->PathOf(node)];
    if (!file) {
      file = std::make_unique<QFile>(QString::fromStdString(forest_->PathOf(node)));
      (void)file->open(QIODevice::ReadOnly);
    }
    if (file->isOpen() && file->seek(static_cast<qint64>(place))) bytes = file->read(kHeaderBytes);
  }
  const auto [first, second] = TwoLines(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  const engine::HeaderFields fields = engine::NiftyHeaderFields(first);
  Shown s;
  // The number column is the first five bytes of the header line, read as Latin-1.
  s.number = QString::fromLatin1(first.substr(0, 5).data(), static_cast<qsizetype>(first.substr(0, 5).size()));
  s.author = SjisToQString(std::string(fields.handle));
  s.title = SjisToQString(std::string(fields.title));
  // RNo is taken from the second line. The date comes from both lines in the Nifty layout and is
  // shown as year/MM/DD, for example 1995/03/07.
  if (const auto rno = engine::RNo(second)) s.rno = QString::number(*rno);
  if (const auto date = engine::PostDateOf(engine::HostLayout::Nifty, first, second))
    s.date = QStringLiteral("%1/%2/%3")
                 .arg(date->year)
                 .arg(date->month, 2, 10, QLatin1Char('0'))
                 .arg(date->day, 2, 10, QLatin1Char('0'));
  return shown_.emplace(node, std::move(s)).first->second;
}

QVariant ThreadTreeModel::data(const QModelIndex& index, int role) const {
  if (!forest_ || !index.isValid()) return {};
  const std::uint32_t node = NodeOf(index);
  // Whether the post is among the search results decides the bold font, the background and the
  // tooltip's mark.
  const bool reported = forest_->ResultRow(node).has_value();
  switch (role) {
    case Qt::DisplayRole: {
      const Shown& s = ShownOf(node);
      switch (index.column()) {
        case Number:
          return s.number;
        case Author:
          return s.author;
        case Title:
          return s.title;
        case Date:
          return s.date;
        default:
          return {};
      }
    }
    case Qt::FontRole: {
      if (!reported) return {};
      QFont bold;
      bold.setBold(true);
      return bold;
    }
    case Qt::BackgroundRole:
      return reported ? QVariant(QColor(255, 244, 190)) : QVariant();
    case Qt::ToolTipRole:
      // Gives "RNo", the RNo, a space and the number, followed by a mark when the post is
      // reported.
      return QString::fromUtf8("RNo%1 %2%3")
          .arg(ShownOf(node).rno, ShownOf(node).number)
          .arg(QString::fromUtf8(reported ? "（検索結果）" : ""));
    default:
      return {};
  }
}

QVariant ThreadTreeModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  // Listed in the order of the Column enum: Number, Author, Title, Date.
  static const char* const names[] = {"番号", "発言者", "題名", "日付"};
  if (section < 0 || section >= Columns) return {};
  return QString::fromUtf8(names[section]);
}

}  // namespace logven::mainwin
