// Print Setup: the Printing page alone in a dialog of its own, with Ok (writes the settings)
// and Cancel (writes nothing).
#pragma once

#include <QDialog>

#include <functional>

namespace zentrel {

class LanguageStrings;
class PrintingPage;
class SettingsStore;
struct DialogContext;

class PrintOptionsDialog : public QDialog {
    Q_OBJECT
public:
    PrintOptionsDialog(SettingsStore& settings, const DialogContext& placement,
                       const LanguageStrings* strings, std::function<void(QWidget*)> printerSetup,
                       QWidget* parent = nullptr);
    PrintingPage* page() const { return page_; }

private:
    SettingsStore& settings_;
    PrintingPage* page_;
};

} // namespace zentrel
