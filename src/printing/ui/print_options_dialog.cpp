// The Print Setup dialog around the Printing page.
#include "printing/ui/print_options_dialog.h"

#include "base/text_catalogue.h"
#include "base/translation_ids.h"
#include "printing/ui/printing_page.h"
#include "ui/dialog_helpers.h"
#include "ui/translate_form.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zentrel {

// Puts a PrintingPage in a dialog and carries the settings through it. The controls are filled
// from the store while the dialog is being built, and the store is written in the Ok handler
// alone, so leaving by Cancel changes nothing.
PrintOptionsDialog::PrintOptionsDialog(SettingsStore& settings, const DialogContext& placement,
                                       const LanguageStrings* strings,
                                       std::function<void(QWidget*)> printerSetup, QWidget* parent)
    : QDialog(parent), settings_(settings) {
    setObjectName(QStringLiteral("frmPrintSetup"));
    setWindowTitle(uiText(strings, text::PrintSetupCaption));
    page_ = new PrintingPage(strings, this);
    // This has to be set before load() below: filling the page also enables its printer button,
    // and it does so by whether this callback is set.
    page_->printerSetup = std::move(printerSetup);
    auto* ok = new QPushButton(uiText(strings, text::ButtonOk), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setProperty(TagProperty, controlTag(text::ButtonOk));
    ok->setDefault(true);
    auto* cancel = new QPushButton(uiText(strings, text::ButtonCancel), this);
    cancel->setObjectName(QStringLiteral("cmdCancel"));
    cancel->setProperty(TagProperty, controlTag(text::ButtonCancel));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addWidget(page_);
    layout->addLayout(buttons);

    // The settings are saved before accept(), so they are already in the store when the caller
    // learns that the dialog was accepted.
    connect(ok, &QPushButton::clicked, this, [this] {
        page_->save(settings_);
        accept();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    page_->load(settings_);
    dialogLoad(this, placement);
}

} // namespace zentrel
