#include "about.h"

#include <QShowEvent>

#include "links.h"
#include "look.h"
#include "ui_about.h"

TForm2::TForm2(QWidget* parent) : QDialog(parent), ui_(new Ui::TForm2) {
    ui_->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    setWindowModality(Qt::WindowModal);
    setFont(Look::baseFont());
    for (QLabel* label : std::initializer_list<QLabel*>{ui_->Label1, ui_->RxLabel1, ui_->RxLabel5,
                                                        ui_->RxLabel6, ui_->RxLabel3}) {
        label->setFont(Look::tahoma(11));
    }
    ui_->RxLabel2->setText(QString::fromUtf16(VersionText));
    ui_->RxLabel4->setText(QString::fromUtf16(AuthorName));
    ui_->RxLabel5->setText(QString::fromUtf16(AuthorEmail));
    ui_->RxLabel6->setText(Links::site());
    ui_->RxLabel3->setText(Links::download());

    HoverLink(ui_->RxLabel1);  // the product name: looks like a link, opens nothing
    HoverLink(ui_->RxLabel5, Links::authorMail());
    HoverLink(ui_->RxLabel6, Links::site());
    HoverLink(ui_->RxLabel3, Links::download());
    connect(ui_->RxSpeedButton1, &QPushButton::clicked, this, &QDialog::accept);
    ui_->RxSpeedButton1->setDefault(true);
    setTabOrder(ui_->RxLabel5, ui_->RxLabel6);
    setTabOrder(ui_->RxLabel6, ui_->RxLabel3);
    setTabOrder(ui_->RxLabel3, ui_->RxSpeedButton1);

    // Each caption names the text beside it, and a screen reader hears the whole box, as it is
    // seen, when the box opens: the lines of one or two words would otherwise go unsaid.
    const std::pair<QLabel*, QLabel*> captions[] = {
        {ui_->Label1, ui_->RxLabel1}, {ui_->RxLabel2, ui_->RxLabel1}, {ui_->Label2, ui_->RxLabel4},
        {ui_->Label3, ui_->RxLabel5}, {ui_->Label4, ui_->RxLabel6},   {ui_->Label5, ui_->RxLabel3}};
    for (const auto& [caption, text] : captions) {
        caption->setBuddy(text);
    }
    const auto line = [](const QLabel* caption, const QLabel* text) {
        return caption->text() + QLatin1Char(' ') + text->text();
    };
    // Sentences: a line that ends its own («… г.») is not given a second full stop.
    QString description;
    for (const QString& sentence :
         {line(ui_->Label1, ui_->RxLabel1), ui_->RxLabel2->text(), line(ui_->Label2, ui_->RxLabel4),
          line(ui_->Label3, ui_->RxLabel5), line(ui_->Label4, ui_->RxLabel6),
          line(ui_->Label5, ui_->RxLabel3)}) {
        if (!description.isEmpty()) {
            description +=
                description.endsWith(QLatin1Char('.')) ? QStringLiteral(" ") : QStringLiteral(". ");
        }
        description += sentence;
    }
    setAccessibleDescription(description);

    setFixedSize(231, 271);
    Look::fixFrame(this);
}

TForm2::~TForm2() = default;

void TForm2::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        // Fitted when first shown: at start-up the box is only created, and measuring its texts
        // then would load a font size nothing else uses.
        if (!fitted_) {
            Look::growToText(this);
            Look::frameFocus(this);
            fitted_ = true;
        }
        Look::centreOnScreen(this);
        // Enter closes the box rather than opening whichever link comes first.
        ui_->RxSpeedButton1->setFocus();
        setAttribute(Qt::WA_KeyboardFocusChange);
    }
    QDialog::showEvent(event);
}
