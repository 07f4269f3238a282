#pragma once
// The main window as the suites drive it, from outside: its parts are found by the names the window
// gives them, as a user finds them on the screen, and are clicked, triggered and typed into; what
// the window keeps is read from what its parts show, and where it keeps its files from the
// program's own rules. Nothing of the window's private state is read or written.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QThread>
#include <QTimer>
#include <string>
#include <vector>

#include "engine/ResultFile.h"
#include "identity/ProgramIdentity.h"
#include "identity/ProgramSettings.h"
#include "kit/TAboutBoxDlg.h"
#include "mainwin/HintSwitch.h"
#include "mainwin/MainWindowSettings.h"
#include "mainwin/ResizeBar.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SearchJob.h"
#include "mainwin/TColorBtn.h"
#include "mainwin/TLOGVEN_VELKO.h"

namespace logven::testing {

class MainWindowUnderTest : public TLOGVEN_VELKO {
 public:
  explicit MainWindowUnderTest(const ProgramIdentity& identity) : TLOGVEN_VELKO(identity), identity_(identity) {}

  // The part of the window with this name; a window without it is a broken build of the test.
  template <class T>
  T* part(const char* name) const {
    T* found = findChild<T*>(QString::fromLatin1(name));
    if (!found) qFatal("the main window has no part named %s", name);
    return found;
  }

  QWidget* const Panel1 = part<QWidget>("Panel1");
  QWidget* const Panel_FN = part<QWidget>("Panel_FN");
  QWidget* const Panel_His = part<QWidget>("Panel_His");
  QWidget* const Panel_Edit = part<QWidget>("Panel_Edit");
  QLabel* const Panel_OPEN = part<QLabel>("Panel_OPEN");
  QLabel* const Panel_NIF_Title = part<QLabel>("Panel_NIF_Title");
  mainwin::ResizeBar* const Panel_FNV = part<mainwin::ResizeBar>("Panel_FNV");
  QLabel* const Label10 = part<QLabel>("Label10");
  QLabel* const Label_ANDOR = part<QLabel>("Label_ANDOR");
  QLabel* const Label_Canma = part<QLabel>("Label_Canma");
  QLabel* const Label_Width = part<QLabel>("Label_Width");
  QListWidget* const ListBox1 = part<QListWidget>("ListBox1");
  QListWidget* const ListBoxFNF = part<QListWidget>("ListBoxFNF");
  mainwin::ResultListView* const ListBox_Title = part<mainwin::ResultListView>("ListBox_Title");
  mainwin::ResultListModel* const ResultLines = qobject_cast<mainwin::ResultListModel*>(ListBox_Title->model());
  QLineEdit* const Edit1 = part<QLineEdit>("Edit1");
  QLineEdit* const Edit2 = part<QLineEdit>("Edit2");
  QComboBox* const ComboBox_HOST = part<QComboBox>("ComboBox_HOST");
  QComboBox* const ComboBox_His = part<QComboBox>("ComboBox_His");
  TColorBtn* const ColorBtn1 = part<TColorBtn>("ColorBtn1");
  TColorBtn* const ColorBtn2 = part<TColorBtn>("ColorBtn2");
  TColorBtn* const ColorBtn3 = part<TColorBtn>("ColorBtn3");
  TColorBtn* const ColorBtn4 = part<TColorBtn>("ColorBtn4");
  TColorBtn* const ColorBtn5 = part<TColorBtn>("ColorBtn5");
  TColorBtn* const ColorBtn6 = part<TColorBtn>("ColorBtn6");
  TColorBtn* const ColorBtn7 = part<TColorBtn>("ColorBtn7");
  TColorBtn* const ColorBtn8 = part<TColorBtn>("ColorBtn8");
  TColorBtn* const ColorBtn_ALL = part<TColorBtn>("ColorBtn_ALL");
  TColorBtn* const ColorBtn_UP = part<TColorBtn>("ColorBtn_UP");
  QMenu* const MFILE0 = part<QMenu>("MFILE0");
  QMenu* const MOption0 = part<QMenu>("MOption0");
  QMenu* const MHelp0 = part<QMenu>("MHelp0");
  QMenu* const PopupMenu1 = part<QMenu>("PopupMenu1");
  QAction* const MSSN = part<QAction>("MSSN");
  QAction* const MF_ALL = part<QAction>("MF_ALL");
  QAction* const MGRAPH = part<QAction>("MGRAPH");
  QAction* const MTREE = part<QAction>("MTREE");
  QAction* const MO_AND = part<QAction>("MO_AND");
  QAction* const MO_CANMA = part<QAction>("MO_CANMA");
  QAction* const MO_BIGFONT = part<QAction>("MO_BIGFONT");
  QAction* const BackColor = part<QAction>("BackColor");
  QAction* const MICON_SET = part<QAction>("MICON_SET");
  QAction* const MICON_DEL = part<QAction>("MICON_DEL");
  QAction* const MDESK_SET = part<QAction>("MDESK_SET");
  QAction* const MDESK_DEL = part<QAction>("MDESK_DEL");
  QAction* const MHELP_MOKUJI = part<QAction>("MHELP_MOKUJI");
  QAction* const MHELP_KEYWORD = part<QAction>("MHELP_KEYWORD");
  QAction* const MHELP_HELP = part<QAction>("MHELP_HELP");
  QAction* const MHELP_VERCUT = part<QAction>("MHELP_VERCUT");
  QAction* const MHELP_MINI = part<QAction>("MHELP_MINI");
  QAction* const MAbout = part<QAction>("MAbout");
  QAction* const PTEXT = part<QAction>("PTEXT");
  kit::TAboutBoxDlg* const AboutBoxDlg1 = part<kit::TAboutBoxDlg>("AboutBoxDlg1");
  QTimer* const TimerEROUT = part<QTimer>("TimerEROUT");
  // Made on the first click of "ファイルの選択".
  QFileDialog* OpenDialog1() const { return findChild<QFileDialog*>(QStringLiteral("OpenDialog1")); }

  // The start-up timer made to fire at once, so that a test need not wait the 100 ms after creation
  // for the step that restores the settings and the lists.
  void startUp() {
    auto* timer = part<QTimer>("Timer_Create");
    if (!timer->isActive()) return;
    timer->start(0);
    QElapsedTimer waited;
    waited.start();
    while (timer->isActive() && waited.elapsed() < 10000) QCoreApplication::processEvents();
  }

  // What the window shows of its state.

  // Start-up has not finished: the cover still hides the window's parts.
  bool startupPending() const { return !Panel_OPEN->isHidden(); }
  // A search runs apart from the window.
  bool searchRunning() const { return part<mainwin::SearchJob>("SearchJob")->Running(); }
  // Whether hints show as tooltips.
  bool HintsShown() const { return findChild<mainwin::HintSwitch*>()->shown(); }
  // The registered paths and the history entries as bytes, in list order, as the lists keep them.
  std::vector<std::string> RegisteredPaths() const {
    std::vector<std::string> out;
    for (int i = 0; i < ListBox1->count(); ++i)
      out.push_back(ListBox1->item(i)->data(PathRole).toByteArray().toStdString());
    return out;
  }
  std::vector<std::string> HistoryEntries() const {
    std::vector<std::string> out;
    for (int i = 0; i < ComboBox_His->count(); ++i)
      out.push_back(ComboBox_His->itemData(i, EntryRole).toByteArray().toStdString());
    return out;
  }

  // Where the program keeps its files, by the program's own rules.
  std::string resultFilePath() const { return identity_.resultFilePath(); }
  std::string groupLink() const { return shortcuts().group; }
  std::string desktopLink() const { return shortcuts().desktop; }
  std::string startupLink() const { return shortcuts().startup; }

 private:
  mainwin::ShortcutPaths shortcuts() const {
    return mainwin::ReadShortcutPaths(ProgramSettings(identity_), identity_.title());
  }
  const ProgramIdentity identity_;
};

// Lets the window's event loop turn until the search it runs apart and its pass over files (PTEXT)
// have ended and their ends have been handled; false when that takes more than a minute.
// A window deleted meanwhile (closed, to be deleted on close) has finished too.
inline bool finishWork(QWidget& window) {
  const QPointer<QWidget> alive(&window);
  const QPointer<mainwin::SearchJob> job = window.findChild<mainwin::SearchJob*>(QStringLiteral("SearchJob"));
  QElapsedTimer waited;
  waited.start();
  while (alive && ((job && job->Running()) || alive->findChild<QObject*>(QStringLiteral("ViewerPass")))) {
    if (waited.elapsed() > 60000) return false;
    QCoreApplication::processEvents();
    QThread::msleep(1);
  }
  return true;
}

// What a user does to the window's parts.

// Presses and lets go of the left mouse button in the middle of a button.
inline void clickOn(QAbstractButton* button) {
  const QPointF middle = QRectF(button->rect()).center();
  for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
    QMouseEvent event(type, middle, button->mapToGlobal(middle), Qt::LeftButton,
                      type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &event);
  }
}

// Types the text into the field over what it holds, one key press a character, so that the field's
// check of each typed character runs as it does for a user.
inline void typeInto(QLineEdit* field, const QString& text) {
  field->selectAll();
  QKeyEvent remove(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier);
  QApplication::sendEvent(field, &remove);
  for (char32_t c : text.toUcs4()) {
    QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUcs4(&c, 1));
    QApplication::sendEvent(field, &key);
  }
}

// Picks the entry of a drop-down list.
inline void pick(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

// Lets go of a mouse button over the widget at height y (relative to it; negative above it).
inline void releaseMouseAt(QWidget* widget, int y, Qt::MouseButton button = Qt::LeftButton) {
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(1, y), widget->mapToGlobal(QPointF(1, y)), button,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

// Presses the right button on a list (its popup menu opens).
inline void rightPress(QListWidget* list) {
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), list->viewport()->mapToGlobal(QPointF(5, 5)),
                    Qt::RightButton, Qt::RightButton, Qt::NoModifier);
  QApplication::sendEvent(list->viewport(), &press);
}

// Opens a menu and closes it again.
inline void openMenu(QMenu* menu) {
  menu->popup(QPoint(0, 0));
  menu->hide();
}

// Chooses an item of a list's popup menu.
inline void chooseFromPopup(MainWindowUnderTest& w, QListWidget* list, QAction* item) {
  rightPress(list);
  w.PopupMenu1->hide();
  item->trigger();
}

// Clicks the button and waits until the work it started has ended (a search, a pass over files).
inline void clickAndFinish(QWidget& window, QAbstractButton* button) {
  clickOn(button);
  if (!finishWork(window)) qFatal("the work the click started did not end");
}

}  // namespace logven::testing
