// The Format dialog: attribute buttons, the program the tags are for, a font for QuarkXPress
// and a named style; Apply wraps the selection in the tags and gives the caret's paragraph the
// style. Modeless and kept for the run, so it reopens where it was closed.
#pragma once

#include "tools/format_tags.h"
#include "tools/styles.h"

#include <QDialog>

#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zentrel {

class LanguageStrings;
class SettingsStore;

struct FormatDialogActions {
    // Apply: the request for the active document; false when there was none to apply to.
    std::function<void(const FormatRequest& request)> apply;
    std::function<void()> focusDocument;
    std::function<void()> editStyles; // the Edit styles/tags dialog, modal over this one
    std::function<QString(const QString& current)> chooseFont; // empty: cancelled
};

class FormatDialog : public QDialog {
    Q_OBJECT
public:
    FormatDialog(SettingsStore& settings, const LanguageStrings* strings,
                 FormatDialogActions actions, QWidget* parent = nullptr);

    // Shown again: the target and the style list as the settings hold them now.
    void reload();
    FormatRequest request() const;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void targetChosen(int index);
    void showButtons();
    void applyClicked();
    void reset();

    SettingsStore& settings_;
    const LanguageStrings* strings_;
    FormatDialogActions actions_;
    FormatButtons buttons_;
    std::array<QToolButton*, TagAttributeCount> attributeButtons_{};
    QComboBox* target_;
    QLineEdit* font_;
    QLabel* styleLabel_;
    QComboBox* styles_;
    QPushButton* editStyles_;
};

} // namespace zentrel
