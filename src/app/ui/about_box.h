// The About box: the product's name, the version line, the XTra engine's version, the support
// address and the home page (each opened through the desktop), and Ok.
#pragma once

#include <QDialog>

namespace zentrel {

class LanguageStrings;

class AboutBox : public QDialog {
    Q_OBJECT
public:
    AboutBox(const LanguageStrings* strings, const QString& homePage, QWidget* owner);
};

} // namespace zentrel
