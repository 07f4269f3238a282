#pragma once
// logven-notepad's window: one text file, its encoding kept, find, atomic save.
#include "find_text.h"
#include "text_file.h"

#include <QMainWindow>
#include <functional>

class QPlainTextEdit;
class QLabel;
class QAction;

namespace logven::notepad {

class FindDialog;

class NotepadWindow : public QMainWindow {
    Q_OBJECT
public:
    explicit NotepadWindow(QWidget* parent = nullptr);

    // Loads a file; on failure the user is told why and the window keeps what it had.
    bool openFile(const QString& path);
    bool save();
    bool saveAs();
    // Selects the next match of `needle` from the cursor; tells the user when there is none.
    bool findNext(const QString& needle, const FindOptions& options);

    QPlainTextEdit* editor() const { return editor_; }
    QString filePath() const { return path_; }
    TextFormat format() const { return format_; }
    bool isReadOnlyDocument() const { return readOnly_; }

    // Where messages for the user go: a message box by default (a warning box for failures);
    // tests record them instead.
    using MessageSink = std::function<void(const QString& text)>;
    void setMessageSink(MessageSink sink) { sink_ = std::move(sink); }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenus();
    void showFindDialog();
    void findAgain(bool backward);
    void tell(const QString& text, bool failure = true);
    void updateTitle();
    bool maybeSave();
    bool saveTo(const QString& path, const TextFormat& format);

    QPlainTextEdit* editor_;
    QLabel* formatLabel_;
    FindDialog* findDialog_ = nullptr;
    QAction* saveAction_ = nullptr;
    QString path_;
    TextFormat format_;
    bool readOnly_ = false;
    QString lastNeedle_;
    FindOptions lastOptions_;
    MessageSink sink_;
};

}  // namespace logven::notepad
