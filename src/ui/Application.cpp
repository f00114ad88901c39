/*
 * Installs the application-wide style and Qt's Chinese translation before any window opens. The
 * style is installed even when the translation fails to load, in which case the function returns
 * false.
 */
#include "ui/Application.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QProxyStyle>
#include <QTranslator>

namespace ui {

namespace {

// The platform's style, except that password boxes show "*" for each character.
class ProgramStyle : public QProxyStyle {
 public:
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* returnData) const override {
    // Returning the character code replaces the platform's own mask character.
    if (hint == SH_LineEdit_PasswordCharacter) return '*';
    return QProxyStyle::styleHint(hint, option, widget, returnData);
  }
};

}  // namespace

bool prepareApplication(QApplication& app) {
  // The application takes ownership of the style.
  QApplication::setStyle(new ProgramStyle);
  // The translator is parented to the application so that it lives as long as the application
  // does.
  auto* translator = new QTranslator(&app);
  // Looks for qtbase_zh_CN (and its fallbacks) in Qt's installed translations folder.
  if (!translator->load(QLocale(QLocale::Chinese, QLocale::China), QStringLiteral("qtbase"), QStringLiteral("_"),
                        QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
    delete translator;
    return false;
  }
  QCoreApplication::installTranslator(translator);
  return true;
}

}  // namespace ui
