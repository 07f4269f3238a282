#include "NotepadWindow.h"

#include "FindDialog.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QLabel>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTextCursor>

namespace logven::notepad {
namespace {

const QString kAppName = QStringLiteral("メモ帳");

QFont editorFont() {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setFamilies({QStringLiteral("Noto Sans Mono CJK JP"), QStringLiteral("IPAGothic"),
                      QStringLiteral("Noto Sans CJK JP"), QStringLiteral("monospace")});
    font.setPointSize(11);
    return font;
}

}  // namespace

NotepadWindow::NotepadWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(QStringLiteral("NotepadWindow"));
    editor_ = new QPlainTextEdit(this);
    editor_->setObjectName(QStringLiteral("Editor"));
    editor_->setFont(editorFont());
    editor_->setLineWrapMode(QPlainTextEdit::NoWrap);
    setCentralWidget(editor_);

    formatLabel_ = new QLabel(describeFormat(format_), this);
    statusBar()->addPermanentWidget(formatLabel_);

    buildMenus();
    connect(editor_->document(), &QTextDocument::modificationChanged, this, &QWidget::setWindowModified);
    updateTitle();
    resize(720, 520);
}

void NotepadWindow::buildMenus() {
    QMenu* file = menuBar()->addMenu(QStringLiteral("ファイル(&F)"));
    QAction* open = file->addAction(QStringLiteral("開く(&O)..."), this, [this] {
        if (!maybeSave()) return;
        const QString dir = path_.isEmpty() ? QString() : QFileInfo(path_).absolutePath();
        const QString chosen = QFileDialog::getOpenFileName(
            this, QStringLiteral("開く"), dir,
            QStringLiteral("テキスト文書 (*.TXT *.txt *.LOG *.log *.DOC *.doc);;すべてのファイル (*)"));
        if (!chosen.isEmpty()) openFile(chosen);
    });
    open->setShortcut(QKeySequence::Open);
    saveAction_ = file->addAction(QStringLiteral("上書き保存(&S)"), this, [this] { save(); });
    saveAction_->setShortcut(QKeySequence::Save);
    file->addAction(QStringLiteral("名前を付けて保存(&A)..."), this, [this] { saveAs(); });
    file->addSeparator();
    file->addAction(QStringLiteral("終了(&X)"), this, &QWidget::close);

    QMenu* edit = menuBar()->addMenu(QStringLiteral("編集(&E)"));
    QAction* undo = edit->addAction(QStringLiteral("元に戻す(&U)"), editor_, &QPlainTextEdit::undo);
    undo->setShortcut(QKeySequence::Undo);
    edit->addSeparator();
    edit->addAction(QStringLiteral("切り取り(&T)"), editor_, &QPlainTextEdit::cut)->setShortcut(QKeySequence::Cut);
    edit->addAction(QStringLiteral("コピー(&C)"), editor_, &QPlainTextEdit::copy)->setShortcut(QKeySequence::Copy);
    edit->addAction(QStringLiteral("貼り付け(&P)"), editor_, &QPlainTextEdit::paste)->setShortcut(QKeySequence::Paste);
    edit->addSeparator();
    QAction* find = edit->addAction(QStringLiteral("検索(&F)..."), this, &NotepadWindow::showFindDialog);
    find->setShortcut(QKeySequence::Find);
    QAction* next = edit->addAction(QStringLiteral("次を検索(&N)"), this, [this] { findAgain(false); });
    next->setShortcut(QKeySequence(Qt::Key_F3));
    QAction* previous = edit->addAction(QStringLiteral("前を検索(&V)"), this, [this] { findAgain(true); });
    previous->setShortcut(QKeySequence(Qt::SHIFT | Qt::Key_F3));
    edit->addSeparator();
    edit->addAction(QStringLiteral("すべて選択(&A)"), editor_, &QPlainTextEdit::selectAll)
        ->setShortcut(QKeySequence::SelectAll);

    QMenu* format = menuBar()->addMenu(QStringLiteral("書式(&O)"));
    QAction* wrap = format->addAction(QStringLiteral("右端で折り返す(&W)"));
    wrap->setCheckable(true);
    connect(wrap, &QAction::toggled, this, [this](bool on) {
        editor_->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    });
}

bool NotepadWindow::openFile(const QString& path) {
    const LoadResult loaded = loadTextFile(path);
    if (!loaded.ok()) {
        tell(loaded.error);
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    format_ = loaded.document.format;
    readOnly_ = loaded.document.lossy;
    editor_->setPlainText(loaded.document.text);
    editor_->setReadOnly(readOnly_);
    editor_->document()->setModified(false);
    saveAction_->setEnabled(!readOnly_);
    formatLabel_->setText(describeFormat(format_) +
                          (readOnly_ ? QStringLiteral("　読み取り専用") : QString()));
    updateTitle();
    if (readOnly_) {
        tell(QStringLiteral("「%1」には、%2として読めないバイトがあります。\n"
                            "内容を変えてしまわないよう、読み取り専用で開きます。")
                 .arg(QFileInfo(path_).fileName(), format_.encoding == TextEncoding::ShiftJis
                                                        ? QStringLiteral("シフトJIS")
                                                        : QStringLiteral("UTF-8")));
    }
    return true;
}

bool NotepadWindow::save() {
    if (readOnly_) {
        tell(QStringLiteral("読み取り専用で開いたファイルは上書き保存できません。"));
        return false;
    }
    if (path_.isEmpty()) return saveAs();
    return saveTo(path_, format_);
}

bool NotepadWindow::saveAs() {
    const QString chosen = QFileDialog::getSaveFileName(this, QStringLiteral("名前を付けて保存"), path_,
                                                        QStringLiteral("テキスト文書 (*.TXT *.txt);;すべてのファイル (*)"));
    if (chosen.isEmpty()) return false;
    // A read-only file could not be written back as it was: its copy gets the default encoding.
    if (!saveTo(chosen, readOnly_ ? TextFormat{} : format_)) return false;
    readOnly_ = false;
    editor_->setReadOnly(false);
    saveAction_->setEnabled(true);
    return true;
}

bool NotepadWindow::saveTo(const QString& path, const TextFormat& format) {
    const QString error = saveTextFile(path, editor_->toPlainText(), format);
    if (!error.isEmpty()) {
        tell(error);
        return false;
    }
    path_ = QFileInfo(path).absoluteFilePath();
    format_ = format;
    editor_->document()->setModified(false);
    formatLabel_->setText(describeFormat(format_));
    updateTitle();
    return true;
}

bool NotepadWindow::findNext(const QString& needle, const FindOptions& options) {
    if (needle.isEmpty()) return false;
    lastNeedle_ = needle;
    lastOptions_ = options;
    const QTextCursor cursor = editor_->textCursor();
    const qsizetype from = options.backward ? cursor.selectionStart() : cursor.selectionEnd();
    const FindMatch match = findText(editor_->toPlainText(), needle, from, options);
    if (!match.found()) {
        tell(QStringLiteral("「%1」が見つかりません。").arg(needle), false);
        return false;
    }
    QTextCursor found(editor_->document());
    found.setPosition(static_cast<int>(match.position));
    found.setPosition(static_cast<int>(match.position + needle.size()), QTextCursor::KeepAnchor);
    editor_->setTextCursor(found);
    if (match.wrapped) statusBar()->showMessage(QStringLiteral("文書の反対側から続けて検索しました。"), 3000);
    return true;
}

void NotepadWindow::showFindDialog() {
    if (!findDialog_) {
        findDialog_ = new FindDialog(this);
        connect(findDialog_, &FindDialog::findRequested, this,
                [this] { findNext(findDialog_->needle(), findDialog_->options()); });
    }
    const QString selected = editor_->textCursor().selectedText();
    if (!selected.isEmpty() && !selected.contains(QChar::ParagraphSeparator)) findDialog_->setNeedle(selected);
    findDialog_->show();
    findDialog_->raise();
    findDialog_->activateWindow();
}

void NotepadWindow::findAgain(bool backward) {
    if (lastNeedle_.isEmpty()) {
        showFindDialog();
        return;
    }
    FindOptions options = lastOptions_;
    options.backward = backward;
    findNext(lastNeedle_, options);
}

void NotepadWindow::tell(const QString& text, bool failure) {
    if (sink_) {
        sink_(text);
        return;
    }
    if (failure) {
        QMessageBox::warning(this, kAppName, text);
    } else {
        QMessageBox::information(this, kAppName, text);
    }
}

void NotepadWindow::updateTitle() {
    const QString name = path_.isEmpty() ? QStringLiteral("無題") : QFileInfo(path_).fileName();
    setWindowTitle(QStringLiteral("%1[*] - %2").arg(name, kAppName));
}

bool NotepadWindow::maybeSave() {
    if (!editor_->document()->isModified()) return true;
    const QString name = path_.isEmpty() ? QStringLiteral("無題") : QFileInfo(path_).fileName();
    QMessageBox box(QMessageBox::Warning, kAppName,
                    QStringLiteral("「%1」への変更内容を保存しますか？").arg(name), QMessageBox::NoButton, this);
    QPushButton* yes = box.addButton(QStringLiteral("保存する(&S)"), QMessageBox::AcceptRole);
    QPushButton* no = box.addButton(QStringLiteral("保存しない(&N)"), QMessageBox::DestructiveRole);
    box.addButton(QStringLiteral("キャンセル"), QMessageBox::RejectRole);
    box.setDefaultButton(yes);
    box.exec();
    if (box.clickedButton() == yes) return readOnly_ ? saveAs() : save();
    return box.clickedButton() == no;
}

void NotepadWindow::closeEvent(QCloseEvent* event) {
    if (maybeSave()) {
        event->accept();
    } else {
        event->ignore();
    }
}

}  // namespace logven::notepad
