// The modeless Find dialog (frmFind): builds a request from its boxes and searches the active
// document; its searches become LastSearch for Find Next and Find Previous.
#pragma once

#include "search/ui/search_dialog.h"

class QLabel;

namespace zentrel {

class FindDialog : public SearchDialog {
    Q_OBJECT
public:
    FindDialog(SearchDialogServices services, QStringList& history, QWidget* owner);

    // Opens with the preset text; while a macro records or plays an open dialog opens afresh.
    void open(const QString& presetText);
    // Close with the modifiers held at the press: Shift alone also opens the Replace dialog.
    void closeWith(Qt::KeyboardModifiers modifiers);
    // Set by the program: Shift+Close opens the Replace dialog with this find text.
    std::function<void(const QString&)> openReplace;
    std::function<bool()> anyDocumentOpen;

    QPushButton* findButtonWidget() const { return find_; }

protected:
    void updateEnabling() override;
    QPushButton* findButton() const override { return find_; }
    void loadHistories() override;
    void storeHistories() override;

private:
    void findClicked();

    QStringList& history_;
    QLabel* label_;
    QPushButton* find_;
};

} // namespace zentrel
