// Opening the result file at the post of a result line: a double click or Enter on the line starts
// the text display there, with the words of the search highlighted. A single click keeps copying
// the line into the copy box.
#include <QAbstractItemView>
#include <optional>

#include "engine/KeywordSearch.h"
#include "kit/TMKBoxDlg.h"
#include "mainwin/EnterKey.h"
#include "mainwin/ExistingFile.h"
#include "mainwin/ResultListModel.h"
#include "mainwin/ResultListView.h"
#include "mainwin/SearchJob.h"
#include "mainwin/SjisText.h"
#include "mainwin/TLOGVEN_VELKO.h"
#include "mainwin/ViewerCommands.h"
#include "platform/Launcher.h"

namespace logven {

void TLOGVEN_VELKO::ConnectResultPosts() {
  connect(ListBox_Title, &QAbstractItemView::doubleClicked, this, &TLOGVEN_VELKO::ListBox_TitleOpen);
  mainwin::EnterKey::Install(ListBox_Title, [this] { ListBox_TitleOpen(); });
}

void TLOGVEN_VELKO::AddFoundLines(const mainwin::FoundLines& lines) {
  // Each summary line goes to the list, and where its post begins beside it: a run can add a million
  // lines.
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::uint64_t postStart = lines.postStarts[i];
    AppendResultLine(lines.Line(i));
    ResultPostPlaces.Add(postStart == engine::kNotAPost ? std::nullopt : std::optional<std::uint64_t>(postStart));
  }
  FlushResultLines();
}

void TLOGVEN_VELKO::ListBox_TitleOpen() {
  const QModelIndex current = ListBox_Title->currentIndex();
  if (!current.isValid()) return;
  // The start, file and end lines stand for no post: the file opens at its top.
  OpenResultAt(ResultPostPlaces.FileOffsetOf(static_cast<std::size_t>(current.row())));
}

void TLOGVEN_VELKO::OpenResultAt(std::optional<std::uint64_t> fileOffset) {
  if (ResultFilePath.empty() || !mainwin::IsExistingFile(ResultFilePath)) {
    MKBoxDlg1->ShowMsg(mainwin::PathToQString(ResultFilePath) + QLatin1Char('\n') +
                       QString::fromUtf8("ｴﾗｰ：ファイルがありません・・・"));
    return;
  }
  OpenInDisplay(ResultFilePath, fileOffset);
}

void TLOGVEN_VELKO::OpenInDisplay(const std::string& path, std::optional<std::uint64_t> offset, bool log,
                                  std::optional<std::int64_t> member) {
  platform::ViewerHints hints{ResultPostPlaces.KeywordsFor(ResultFilePath), offset};
  hints.log = log;
  hints.member = member;
  // The editor runs in the file's folder.
  if (platform::startProgram(mainwin::EditorStart(Settings.editor(), path, hints)) == platform::LaunchResult::NoFolder)
    MKBoxDlg1->ShowMsg(QString::fromUtf8("ｴﾗｰ：ﾃｷｽﾄ表示に失敗しました・・・"));
}

}  // namespace logven
