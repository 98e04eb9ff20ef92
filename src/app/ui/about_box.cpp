// The About box.
#include "app/ui/about_box.h"

#include "app/help_topics.h"
#include "base/text_catalogue.h"
#include "ui/tool_dialog_parts.h"

#include <QDesktopServices>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace zentrel {
namespace {

// A link label opens only the address it was made with; its failure is not reported.
QLabel* linkLabel(const QString& shown, const QUrl& target, QWidget* parent) {
    // The address is percent-encoded and then, like the shown text, HTML-escaped, so that a quote,
    // "&" or "<" in either cannot break the markup.
    auto* label = new QLabel(
        QStringLiteral("<a href=\"%1\">%2</a>")
            .arg(target.toString(QUrl::FullyEncoded).toHtmlEscaped(), shown.toHtmlEscaped()),
        parent);
    label->setTextFormat(Qt::RichText);
    label->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    // With this on, QLabel would open the link itself and not emit linkActivated, and the handler
    // below would never run.
    label->setOpenExternalLinks(false);
    // The handler ignores the address the signal passes and uses its own copy of target, since the
    // reference parameter is gone by the time of a click. With parent as context, the connection
    // ends when the parent is destroyed.
    QObject::connect(label, &QLabel::linkActivated, parent,
                     [target](const QString&) { QDesktopServices::openUrl(target); });
    return label;
}

} // namespace

// The labels and the button are created with the box as parent, so they are deleted with it.
AboutBox::AboutBox(const LanguageStrings* strings, const QString& homePage, QWidget* owner)
    : QDialog(owner) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(uiText(strings, text::AboutTitle));
    auto* title = new QLabel(QStringLiteral("Zentrel Editor 3"), this);
    title->setObjectName(QStringLiteral("lblTitle"));
    // font() gives a copy, so the changes show only once setFont hands it back.
    QFont big = title->font();
    big.setPointSize(14);
    big.setBold(true);
    title->setFont(big);
    auto* version = new QLabel(versionLine(strings), this);
    version->setObjectName(QStringLiteral("lblVersion"));
    auto* engine = new QLabel(uiText(strings, text::AboutXtraEngine), this);
    const QString support = supportAddress();
    QLabel* mail = linkLabel(support, QUrl(QStringLiteral("mailto:") + support), this);
    mail->setObjectName(QStringLiteral("lblSupport"));
    QLabel* home = linkLabel(homePage, QUrl(homePage), this);
    home->setObjectName(QStringLiteral("lblHomePage"));
    auto* ok = new QPushButton(uiText(strings, text::AboutOk), this);
    ok->setObjectName(QStringLiteral("cmdOk"));
    // Enter presses this button, which closes the box through accept.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 14);
    layout->addWidget(title);
    layout->addWidget(version);
    layout->addWidget(engine);
    layout->addSpacing(10);
    layout->addWidget(mail);
    layout->addWidget(home);
    layout->addSpacing(10);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    // Esc closes it as the cancel key (QDialog's reject). The title bar shows the caption whole.
    setMinimumWidth(tool_dialog::titleBarWidth(this));
}

} // namespace zentrel
