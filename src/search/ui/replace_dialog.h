// The modeless Replace dialog: Find, Replace (the selection, then the next match) and Replace
// All in the active document, the selection or every document.
#pragma once

#include "search/ui/search_dialog.h"

class QLabel;

namespace zentrel {

class ReplaceDialog : public SearchDialog {
    Q_OBJECT
public:
    ReplaceDialog(SearchDialogServices services, QStringList& whatHistory, QStringList& withHistory,
                  QWidget* owner);

    void open(const QString& presetText) { openWith(presetText); }

    QComboBox* replaceBox() const { return replaceBox_; }
    QPushButton* findNextButton() const { return findNext_; }
    QPushButton* replaceButton() const { return replace_; }
    QPushButton* replaceAllButton() const { return replaceAll_; }

protected:
    void updateEnabling() override;
    QPushButton* findButton() const override { return findNext_; }
    void loadHistories() override;
    void storeHistories() override;

private:
    void updateHistories();
    SearchRequest request() const;
    void findNextClicked();
    void replaceClicked();
    void replaceAllClicked();

    QStringList& whatHistory_;
    QStringList& withHistory_;
    QComboBox* replaceBox_;
    QPushButton* findNext_;
    QPushButton* replace_;
    QPushButton* replaceAll_;
};

} // namespace zentrel
