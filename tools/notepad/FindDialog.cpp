/*
 * Builds the find box, with a text field, three options, the direction buttons and the find and
 * cancel buttons, and reads them back as a needle and FindOptions. The dialog runs no find itself:
 * the find button only emits findRequested. Closing it by Esc, cancel or its close button emits
 * closed before the dialog hides.
 */
#include "FindDialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace logven::notepad {

FindDialog::FindDialog(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("検索"));
  setObjectName(QStringLiteral("FindDialog"));

  auto* label = new QLabel(QStringLiteral("検索する文字列(&N):"), this);
  edit_ = new QLineEdit(this);
  edit_->setObjectName(QStringLiteral("FindText"));
  label->setBuddy(edit_);

  caseBox_ = new QCheckBox(QStringLiteral("大文字と小文字を区別する(&C)"), this);
  wrapBox_ = new QCheckBox(QStringLiteral("折り返しあり(&R)"), this);
  // Wrap starts on and the direction starts downward, which matches the defaults of FindOptions.
  wrapBox_->setChecked(true);
  regexBox_ = new QCheckBox(QStringLiteral("正規表現(&E)"), this);
  regexBox_->setObjectName(QStringLiteral("Regex"));

  auto* direction = new QGroupBox(QStringLiteral("検索する方向"), this);
  upButton_ = new QRadioButton(QStringLiteral("上へ(&U)"), direction);
  auto* downButton = new QRadioButton(QStringLiteral("下へ(&D)"), direction);
  downButton->setChecked(true);
  auto* dirLayout = new QHBoxLayout(direction);
  dirLayout->addWidget(upButton_);
  dirLayout->addWidget(downButton);

  findButton_ = new QPushButton(QStringLiteral("次を検索(&F)"), this);
  // As the default button, find is pressed by Enter in the text field.
  findButton_->setDefault(true);
  // The field starts empty, so find starts disabled; the textChanged connection below turns it on
  // with the first character.
  findButton_->setEnabled(false);
  auto* cancel = new QPushButton(QStringLiteral("キャンセル"), this);

  auto* textRow = new QHBoxLayout;
  textRow->addWidget(label);
  textRow->addWidget(edit_, 1);
  auto* optionColumn = new QVBoxLayout;
  optionColumn->addWidget(caseBox_);
  optionColumn->addWidget(wrapBox_);
  optionColumn->addWidget(regexBox_);
  auto* optionRow = new QHBoxLayout;
  optionRow->addLayout(optionColumn);
  optionRow->addWidget(direction);
  auto* left = new QVBoxLayout;
  left->addLayout(textRow);
  left->addLayout(optionRow);
  auto* buttons = new QVBoxLayout;
  buttons->addWidget(findButton_);
  buttons->addWidget(cancel);
  buttons->addStretch(1);
  auto* top = new QHBoxLayout(this);
  top->addLayout(left, 1);
  top->addLayout(buttons);

  connect(edit_, &QLineEdit::textChanged, this,
          [this](const QString& text) { findButton_->setEnabled(!text.isEmpty()); });
  connect(findButton_, &QPushButton::clicked, this, &FindDialog::findRequested);
  // Cancel goes through reject(), the same path as Esc, so closed is emitted either way.
  connect(cancel, &QPushButton::clicked, this, &FindDialog::reject);
}

void FindDialog::reject() {
  emit closed();
  QDialog::reject();
}

void FindDialog::closeEvent(QCloseEvent* event) {
  // The window's close button arrives here rather than through reject(), so closed is emitted on
  // this path too.
  emit closed();
  QDialog::closeEvent(event);
}

QString FindDialog::needle() const {
  return edit_->text();
}

void FindDialog::setNeedle(const QString& needle) {
  // setText fires textChanged, which enables find for a nonempty needle. The selection lets typing
  // replace the needle.
  edit_->setText(needle);
  edit_->selectAll();
}

FindOptions FindDialog::options() const {
  FindOptions options;
  options.caseSensitive = caseBox_->isChecked();
  options.wrap = wrapBox_->isChecked();
  // Both radio buttons sit in one group, so backward is true exactly when the up button is
  // checked.
  options.backward = upButton_->isChecked();
  options.regex = regexBox_->isChecked();
  return options;
}

}  // namespace logven::notepad
