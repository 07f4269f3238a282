// Keyword entry, the keyword history and the layout choice.
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>

#include "kit/TMKBoxDlg.h"
#include "mainwin/KeywordHistory.h"
#include "mainwin/SjisText.h"
#include "mainwin/TColorBtn.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "mainwin/WidgetFocus.h"

namespace logven {

// Reads the raw bytes kept under EntryRole rather than the shown text, so entries pass through
// SetHistoryEntries unchanged.
std::vector<std::string> TLOGVEN_VELKO::HistoryEntries() const {
  std::vector<std::string> entries;
  for (int i = 0; i < ComboBox_His->count(); ++i)
    entries.push_back(ComboBox_His->itemData(i, EntryRole).toByteArray().toStdString());
  return entries;
}

// Each item shows its Shift JIS bytes decoded by SjisToQString and keeps the bytes themselves as
// item data.
void TLOGVEN_VELKO::SetHistoryEntries(const std::vector<std::string>& entries) {
  const QSignalBlocker quiet(ComboBox_His);  // filling the box is not the user choosing an entry
  ComboBox_His->clear();
  for (const auto& e : entries) ComboBox_His->addItem(mainwin::SjisToQString(e), QByteArray::fromStdString(e));
  // An empty history leaves no entry current (-1); otherwise the first entry becomes current.
  ComboBox_His->setCurrentIndex(entries.empty() ? -1 : 0);
  for (int i = 0; i < ComboBox_His->count(); ++i) FitHistoryWidth(ComboBox_His->itemText(i));
}

// Widens the history box so the entry fits. For example, ColorBtn5 at 112 with width 17 minus
// ColorBtn6's 25 gives 104, and a 90-pixel text + 36 gives 126. The box therefore grows from 81 to
// 126. It never shrinks.
void TLOGVEN_VELKO::FitHistoryWidth(const QString& entry) {
  Label_Width->setText(entry);
  Label_Width->adjustSize();
  const int w = Label_Width->width();
  const int wanted = std::max(ColorBtn5->x() + ColorBtn5->width() - ColorBtn6->width(), w + 36);
  if (ComboBox_His->width() < wanted) ComboBox_His->resize(wanted, ComboBox_His->height());
}

// The box is widened for the new entry before the list is rebuilt. mainwin::AddToHistory decides
// where the entry goes and what happens to duplicates.
void TLOGVEN_VELKO::AddToHistory(const std::string& entry) {
  FitHistoryWidth(mainwin::SjisToQString(entry));
  std::vector<std::string> entries = HistoryEntries();
  mainwin::AddToHistory(entries, entry);
  SetHistoryEntries(entries);  // selects entry 0, the newest
}

void TLOGVEN_VELKO::ColorBtn5Click() {
  // With no entries there is nothing to choose, so the panel stays hidden.
  if (ComboBox_His->count() == 0) return;
  Panel_His->setGeometry(Panel1->rect());
  Panel_His->raise();
  Panel_His->show();
}

void TLOGVEN_VELKO::ComboBox_HisChange() {
  if (ComboBox_His->currentIndex() >= 0) Edit1->setText(ComboBox_His->currentText());
  Panel_His->hide();
}

void TLOGVEN_VELKO::ColorBtn6Click() {
  Panel_His->hide();
}

void TLOGVEN_VELKO::ComboBox_HOSTChange() {
  ApplyHostEffect();
}

// Returns false and leaves bytes untouched when the keyword box holds text that Shift JIS cannot
// encode. A timed message then names the first such character.
bool TLOGVEN_VELKO::KeywordBoxBytes(std::string& bytes) {
  const auto sjis = mainwin::QStringToSjis(Edit1->text());
  if (!sjis) {
    RefuseUnencodable(mainwin::FirstUnencodable(Edit1->text()));
    return false;
  }
  bytes = *sjis;
  return true;
}

void TLOGVEN_VELKO::RefuseUnencodable(const QString& character) {
  MKBoxDlg1->ShowTimerMsg(QString::fromUtf8("この文字は検索に使えません：「") + character +
                          QString::fromUtf8("」\nシフトJISで表せる文字を入力して下さい"));
  mainwin::FocusIfPossible(Edit1);
}

}  // namespace logven
