// The Printing page of the options: margins, the printer's page setup, line numbers,
// wrapping, the header and footer texts with their lines, and the header font. The
// Preferences dialog shows it among its pages, and alone for Print Setup:
//   PrintingPage page(strings);
//   page.printerSetup = [&](QWidget* parent) { QPageSetupDialog(&printer, parent).exec(); };
//   page.load(settings);  ...  page.save(settings);
#pragma once

#include "printing/print_options.h"

#include <QFont>
#include <QWidget>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zentrel {

class LanguageStrings;
class SettingsStore;

class PrintingPage : public QWidget {
    Q_OBJECT
public:
    explicit PrintingPage(const LanguageStrings* strings, QWidget* parent = nullptr);

    // Shows the settings: the margins as they are read (a margin no page holds shows as 1),
    // the boxes, the six texts, the header font or "As Text".
    void load(const SettingsStore& settings);
    void show(const PrintOptions& options);
    // Writes the keys whose values changed; a margin box whose number is at most 0 or above 3
    // gives 1, the texts lose their outer spaces.
    void save(SettingsStore& settings) const;
    // What save writes.
    PrintOptions options() const;

    // "&Printer...": the printer's page setup; the button is disabled without it.
    std::function<void(QWidget* parent)> printerSetup;
    // The header font's dialog, preset with a font; nullopt when cancelled. The font dialog
    // unless a test puts its own.
    std::function<std::optional<QFont>(QWidget* parent, const QFont& initial)> chooseFont;

    // The header font label's text ("" with "As Text").
    QString headerFontText() const;

private:
    void setHeaderFontText(const QString& text);
    void chooseHeaderFont();
    void asTextClicked(bool ticked);

    QLineEdit* margins_[4];
    QPushButton* printer_;
    QCheckBox* lineNumbers_;
    QCheckBox* wrapLines_;
    QLineEdit* header_[3];
    QLineEdit* footer_[3];
    QCheckBox* headerLine_;
    QCheckBox* footerLine_;
    QLabel* headerFont_;
    QPushButton* fontButton_;
    QCheckBox* asText_;
};

} // namespace zentrel
