// The Compare dialog: two lists of the open documents' captions, Match Case and Selected Text,
// Ok to compare (the message and the first difference selected in both documents) and Next to
// step on to the following difference. Modal:
//   CompareDialog dialog(prompts, host, documents, activeSlot, help, parent);
//   dialog.exec();
#pragma once

#include "tools/compare_texts.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QPushButton;

namespace zentrel {

class DocumentHost;

// An open document as the lists show it.
struct CompareDocument {
    int slot = 0;
    QString caption;
};

class CompareDialog : public QDialog {
public:
    // `documents` in table order; the "Comp&are" list starts at `activeSlot`.
    CompareDialog(CheckPrompts prompts, DocumentHost& host, QList<CompareDocument> documents,
                  int activeSlot, std::function<void()> help, QWidget* parent);

private:
    CompareRequest request() const;
    RichTextBox* textFor(const QString& caption) const;
    void ok();
    void next();
    void apply(const CompareStep& step);

    DocumentHost& host_;
    QList<CompareDocument> documents_;
    QStringList captions_;
    CompareCommand command_;
    QComboBox* compareList_;
    QComboBox* withList_;
    QCheckBox* matchCase_;
    QCheckBox* selectedText_;
    QPushButton* next_;
};

} // namespace zentrel
