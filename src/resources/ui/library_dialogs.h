// The two dialogs of the library menu: the library's name (New Library, and Edit Library for a
// rename) and an entry's name and text (New Entry, Edit Entry) with the Hotspot button. Both
// are modal; Ok asks `accepting`, which makes the change and answers whether the dialog may
// close (a refused name keeps it open, with what was typed).
#pragma once

#include <QDialog>

#include <functional>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace zentrel {

class LibraryNameDialog : public QDialog {
    Q_OBJECT
public:
    explicit LibraryNameDialog(QWidget* parent);
    // The caption stays "New Library" unless one is given (the rename's "Edit Library").
    void setLibrary(const QString& caption, const QString& name);
    QString name() const;
    std::function<bool()> accepting;
    void setVisible(bool visible) override;

private:
    void refuseWildcards(const QString& typed);
    QLineEdit* name_;
    QPushButton* ok_;
};

class EntryDialog : public QDialog {
    Q_OBJECT
public:
    explicit EntryDialog(QWidget* parent);
    void setEntry(const QString& caption, const QString& name, const QString& text);
    QString name() const;
    // The text's lines joined with CR LF.
    QString text() const;
    std::function<bool()> accepting;
    void setVisible(bool visible) override;

private:
    void insertHotSpot();
    void updateOk();
    QLineEdit* name_;
    QPlainTextEdit* text_;
    QPushButton* ok_;
};

} // namespace zentrel
