#pragma once
// The feedback window: a text sent to the vendor's feedback database.
#include <QDialog>

class QPlainTextEdit;
class QPushButton;

namespace shell {

class frmQuestion : public QDialog {
 public:
  explicit frmQuestion(QWidget* parent = nullptr);

  // The edition, version and school name sent with the text.
  void setSender(const QString& edition, const QString& version, const QString& schoolName);

  QPlainTextEdit* Text1;  // the suggestion
  QPushButton* Command1;  // "反馈建议"

 private:
  void Command1_Click();

  QString edition_;
  QString version_;
  QString schoolName_;
};

}  // namespace shell
