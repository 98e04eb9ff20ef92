// The Document properties dialog (dProps, modal): pages File (name, folder, last saved, size,
// the line ends and the encoding the next save writes), Properties (wrap long lines, the auto
// indent options) and Statistics (characters, lines, selection). It shows what
// documentProperties gathered and gives back what Ok takes (documents/document_properties.h).
#pragma once

#include "documents/document_properties.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QTabWidget;

namespace zentrel {

class CodePage;
class LanguageStrings;

class PropertiesDialog : public QDialog {
    Q_OBJECT
public:
    PropertiesDialog(const DocumentProperties& shown, const CodePage& ansi,
                     const LanguageStrings* strings, QWidget* parent = nullptr);

    // What the dialog holds now (read when Ok closed it).
    PropertiesChoice choice() const;
    // A typed character the indent amount box refuses.
    void setBeep(std::function<void()> beep);

    QTabWidget* pages() const { return pages_; }
    QLineEdit* fileNameBox() const { return fileName_; }
    QLineEdit* pathBox() const { return path_; }
    QComboBox* lineEndsList() const { return lineEnds_; }
    QComboBox* encodingList() const { return encoding_; }
    QCheckBox* wrapBox() const { return wrap_; }
    QCheckBox* autoIndentBox() const { return autoIndent_; }
    QLineEdit* indentAmountBox() const { return amount_; }
    QRadioButton* spacesOption() const { return spaces_; }
    QLabel* figure(const char* name) const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* filePage(const DocumentProperties& shown, const CodePage& ansi,
                      const LanguageStrings* strings);
    QWidget* propertiesPage(const DocumentProperties& shown);
    QWidget* statisticsPage(const DocumentProperties& shown);

    QTabWidget* pages_;
    QLineEdit* fileName_ = nullptr;
    QLineEdit* path_ = nullptr;
    QComboBox* lineEnds_ = nullptr;
    QComboBox* encoding_ = nullptr;
    QCheckBox* wrap_ = nullptr;
    QCheckBox* autoIndent_ = nullptr;
    QLineEdit* amount_ = nullptr;
    std::function<void()> beep_;
    QRadioButton* spaces_ = nullptr;
    QRadioButton* tabs_ = nullptr;
};

} // namespace zentrel
