// The Convert dialog: five pages (code pages, ANSI/DOS, RTF/text, line ends, custom
// conversions); Convert builds the codes of the page shown, refusing a conversion of a code
// page or a line-end kind into itself. The Custom page keeps custom.cnv through the Custom
// conversion dialog: New, Edit and Delete.
#pragma once

#include "documents/text_file.h"
#include "tools/conversion.h"
#include "tools/custom_conversions.h"
#include "ui/dialog_helpers.h"

#include <QDialog>

class QComboBox;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace zentrel {

class TextToolCommands;

class ConvertDialog : public QDialog {
    Q_OBJECT
public:
    // `lineEnds`: the document's, where the line-end page's From starts. `placement` places
    // and translates the Custom conversion dialog.
    ConvertDialog(TextToolCommands& tools, LineEnds lineEnds, DialogContext placement,
                  QWidget* parent = nullptr);

    // The codes the dialog was accepted with.
    ConversionCodes codes() const { return codes_; }

    enum Page { CodePages, AnsiDos, RtfText, LineEndsPage, Custom };

private:
    QWidget* codePagePage();
    QWidget* ansiDosPage();
    QWidget* rtfTextPage();
    QWidget* lineEndsPage(LineEnds lineEnds);
    QWidget* customPage();
    void convertClicked();
    void newClicked();
    void editClicked();
    void deleteClicked();
    void readConversions();
    void updateCustomButtons();
    bool nameListed(const QString& name) const;
    bool saveNew(const QString& name, const std::vector<CodePair>& pairs);

    TextToolCommands& tools_;
    DialogContext placement_;
    QTabWidget* tabs_;
    QComboBox* codeFrom_ = nullptr;
    QComboBox* codeTo_ = nullptr;
    QRadioButton* ansiToDos_ = nullptr;
    QRadioButton* textToRtf_ = nullptr;
    QComboBox* endsFrom_ = nullptr;
    QComboBox* endsTo_ = nullptr;
    QComboBox* custom_ = nullptr;
    QPushButton* new_ = nullptr;
    QPushButton* edit_ = nullptr;
    QPushButton* delete_ = nullptr;
    QList<CustomConversion> conversions_; // as custom.cnv held them when the dialog opened
    ConversionCodes codes_;
};

} // namespace zentrel
