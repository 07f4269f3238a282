#pragma once
// The kit's boxes as the tests meet them, from outside the kit: an application-wide event filter
// sees each box of the kit (TMKBoxDlg, TVelkoBoxDlg, TYesNoBoxDlg, TAboutBoxDlg, TDIROPENDLG) as it
// is shown, built, sized and placed. It tells the box by its object name and reads what it shows
// from its parts, as a user reads them on the screen; the hooks see it once its modal loop runs:
//
//  - The box hook (SetBoxHook) sees a BoxEvent. When it returns a value, the box closes at once
//    with that value as its modal result (1 OK, 2 close button or countdown,
//    6 yes, 7 no / abort). For the about box 1 makes ShowAbout return true. When the hook returns
//    std::nullopt the box runs as usual and waits.
//  - The folder hook (SetFolderHook) serves the folder browser: when it returns a text, the browser
//    closes at once with that text as its choice ("" = cancelled). The browser's own message boxes
//    go through the box hook as usual.
//  - Recording (SetBoxRecording(true)) keeps every box shown, with the result it ended with, until
//    ClearRecordedBoxes(); the record is appended when the box has closed.
//
// All of it is process-wide and meant for the GUI thread; the filter is installed on first use.
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QWidget;

namespace logven::boxwatch {

enum class BoxKind { MKBox, Velko, YesNo, About, DirOpen };
enum class BoxOperation { ShowMsg, ShowTimerMsg, ShowErrorMsg, Ask, ShowAbout, Execute };

struct BoxEvent {
  BoxKind kind = BoxKind::MKBox;
  // For a message box, read from what it shows: the countdown tells a timer message, the "中 断"
  // button an error message (both are on by the kit's default).
  BoxOperation operation = BoxOperation::ShowMsg;
  QString text;               // the message or question; for the about box its label lines joined by "\n";
                              // for the folder browser the folder it opened in
  QString caption;            // the window caption as shown
  int slot = -1;              // MKBox: the slot 0..4 the box took; -1 for every other kind
  QWidget* dialog = nullptr;  // the live form, valid only during the hook call
};

struct RecordedBox {
  BoxKind kind = BoxKind::MKBox;
  BoxOperation operation = BoxOperation::ShowMsg;
  QString text;
  QString caption;
  int slot = -1;
  int result = 0;  // the modal result (for the folder browser: 1 when a folder was chosen, else 2)
  QString folder;  // the folder browser only: the folder chosen
};

using BoxHook = std::function<std::optional<int>(const BoxEvent&)>;
using FolderHook = std::function<std::optional<QString>(const BoxEvent&)>;

void SetBoxHook(BoxHook hook);        // an empty function removes the hook
void SetFolderHook(FolderHook hook);  // an empty function removes the hook
void ClearHooks();                    // removes both hooks

void SetBoxRecording(bool on);
const std::vector<RecordedBox>& RecordedBoxes();
void ClearRecordedBoxes();

// A box hook that answers the boxes in turn with the given results, and lets every box after the
// last one wait. Handy for scripted runs: SetBoxHook(AnswerInTurn({6, 1})).
BoxHook AnswerInTurn(std::vector<int> results);

// Parses a scripted answer list such as "6,7,1" (decimal modal results separated by commas or
// blanks) into AnswerInTurn's form; an entry that is not a number is skipped.
std::vector<int> ParseAnswerList(const QString& text);

const char* BoxKindName(BoxKind kind);  // "MKBox", "Velko", "YesNo", "About", "DirOpen"

}  // namespace logven::boxwatch
