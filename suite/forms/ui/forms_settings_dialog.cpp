#include "forms_dialogs.h"

#include "forms_ui_common.h"
#include "suite/forms/model/forms_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QFile>
#include <QFormLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace forms {

namespace {

const QStringList kPrimaryColours = {QStringLiteral("#06b6d4"), QStringLiteral("#3b82f6"), QStringLiteral("#8b5cf6"), QStringLiteral("#ec4899"),
                                     QStringLiteral("#ef4444"), QStringLiteral("#f97316"), QStringLiteral("#22c55e"), QStringLiteral("#64748b")};
const QList<QPair<QString, QString>> kGradients = {{QStringLiteral("#667eea"), QStringLiteral("#764ba2")}, {QStringLiteral("#f093fb"), QStringLiteral("#f5576c")},
                                                   {QStringLiteral("#4facfe"), QStringLiteral("#00f2fe")}, {QStringLiteral("#43e97b"), QStringLiteral("#38f9d7")},
                                                   {QStringLiteral("#fa709a"), QStringLiteral("#fee140")}, {QStringLiteral("#a18cd1"), QStringLiteral("#fbc2eb")}};

QComboBox *choices(const QList<QPair<QString, QString>> &items, const QString &current)
{
    auto *box = new QComboBox;
    for (const auto &[key, name] : items)
        box->addItem(name, key);
    box->setCurrentIndex(std::max(0, box->findData(current)));
    return box;
}

// A chosen picture as a data URL, scaled down so the store stays small.
std::optional<QString> pictureDataUrl(QWidget *page)
{
    const QString path = openChooser()(page, QStringLiteral("Images (*.png *.jpg *.jpeg *.gif *.webp)"));
    QImage image;
    if (path.isEmpty() || !image.load(path))
        return std::nullopt;
    if (image.width() > 1600)
        image = image.scaledToWidth(1600, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 85);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

QCheckBox *toggle(const QString &text, const QString &hint, bool on)
{
    auto *box = new QCheckBox(hint.isEmpty() ? text : text + QStringLiteral(" — ") + hint);
    box->setChecked(on);
    return box;
}

} // namespace

frame::PageOverlay *openSettingsDialog(QWidget *page, FormsStore &store, const QString &formId)
{
    auto *o = new frame::PageOverlay(page, 640, QStringLiteral("Paramètres du formulaire"));
    o->setObjectName(QStringLiteral("showSettings"));
    store.setDialogOpen(QStringLiteral("showSettings"), true);
    QObject::connect(o, &frame::PageOverlay::dismissed, o, [o, &store] {
        store.setDialogOpen(QStringLiteral("showSettings"), false);
        o->deleteLater();
    });
    const auto change = [&store, formId](const std::function<void(Form &)> &patch) { store.updateForm(formId, patch); };
    const Form form = *store.form(formId);
    auto *tabs = new QTabWidget;
    tabs->setMinimumHeight(460);

    auto *look = new QWidget;
    auto *lookForm = new QFormLayout(look);
    auto *swatches = new QHBoxLayout;
    auto *swatchGroup = new QButtonGroup(look);
    for (const QString &colour : kPrimaryColours) {
        auto *s = new QPushButton;
        s->setCheckable(true);
        s->setChecked(colour == form.theme.primaryColor);
        s->setFixedSize(24, 24);
        s->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 12px; border: 2px solid transparent; } QPushButton:checked { border-color: %2; }")
                             .arg(colour, frame::theme::text().name()));
        swatchGroup->addButton(s);
        swatches->addWidget(s);
        QObject::connect(s, &QPushButton::clicked, o, [change, colour] { change([&](Form &f) { f.theme.primaryColor = colour; }); });
    }
    auto *custom = new QPushButton(QStringLiteral("Couleur personnalisée"));
    QObject::connect(custom, &QPushButton::clicked, o, [o, change, form] {
        const QColor c = QColorDialog::getColor(hexColor(form.theme.primaryColor), o);
        if (c.isValid())
            change([&](Form &f) { f.theme.primaryColor = c.name(); });
    });
    swatches->addWidget(custom);
    swatches->addStretch(1);
    lookForm->addRow(QStringLiteral("Couleur principale"), swatches);
    auto *background = choices({{QStringLiteral("color"), QStringLiteral("Couleur")}, {QStringLiteral("gradient"), QStringLiteral("Dégradé")},
                                {QStringLiteral("image"), QStringLiteral("Image")}},
                               form.theme.backgroundType);
    QObject::connect(background, &QComboBox::activated, o, [change, background](int i) {
        change([&](Form &f) { f.theme.backgroundType = background->itemData(i).toString(); });
    });
    lookForm->addRow(QStringLiteral("Fond"), background);
    auto *colour = new QLineEdit(form.theme.backgroundColor);
    QObject::connect(colour, &QLineEdit::editingFinished, o, [change, colour] {
        if (QColor::fromString(colour->text()).isValid())
            change([&](Form &f) { f.theme.backgroundColor = colour->text(); });
    });
    lookForm->addRow(QStringLiteral("Couleur"), colour);
    auto *gradients = new QHBoxLayout;
    for (const auto &[from, to] : kGradients) {
        auto *g = new QPushButton;
        g->setFixedSize(40, 24);
        g->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); border-radius: 6px; border: none;").arg(from, to));
        const QString css = QStringLiteral("linear-gradient(135deg, %1 0%, %2 100%)").arg(from, to);
        QObject::connect(g, &QPushButton::clicked, o, [change, css] {
            change([&](Form &f) {
                f.theme.backgroundGradient = css;
                f.theme.backgroundType = QStringLiteral("gradient");
            });
        });
        gradients->addWidget(g);
    }
    gradients->addStretch(1);
    lookForm->addRow(QStringLiteral("Dégradé"), gradients);
    const auto pictureRow = [&](const QString &label, std::optional<QString> FormTheme::*member) {
        auto *row = new QHBoxLayout;
        auto *choose = new QPushButton((form.theme.*member) ? QStringLiteral("Changer l'image") : QStringLiteral("Choisir une image"));
        auto *remove = new QPushButton(QStringLiteral("Supprimer"));
        row->addWidget(choose);
        row->addWidget(remove);
        row->addStretch(1);
        QObject::connect(choose, &QPushButton::clicked, o, [page, change, member, choose] {
            if (const std::optional<QString> url = pictureDataUrl(page)) {
                change([&](Form &f) { f.theme.*member = url; });
                choose->setText(QStringLiteral("Changer l'image"));
            }
        });
        QObject::connect(remove, &QPushButton::clicked, o, [change, member, choose] {
            change([&](Form &f) { (f.theme.*member).reset(); });
            choose->setText(QStringLiteral("Choisir une image"));
        });
        lookForm->addRow(label, row);
    };
    pictureRow(QStringLiteral("Image de fond"), &FormTheme::backgroundImage);
    pictureRow(QStringLiteral("Image d'en-tête"), &FormTheme::headerImage);
    const auto themeChoice = [&](const QString &label, QString FormTheme::*member, const QList<QPair<QString, QString>> &items) {
        auto *box = choices(items, form.theme.*member);
        QObject::connect(box, &QComboBox::activated, o, [change, box, member](int i) { change([&](Form &f) { f.theme.*member = box->itemData(i).toString(); }); });
        lookForm->addRow(label, box);
    };
    themeChoice(QStringLiteral("Police"), &FormTheme::fontFamily,
                {{QStringLiteral("sans"), QStringLiteral("Sans-serif")}, {QStringLiteral("serif"), QStringLiteral("Serif")}, {QStringLiteral("mono"), QStringLiteral("Mono")}});
    themeChoice(QStringLiteral("Taille de texte"), &FormTheme::fontSize,
                {{QStringLiteral("small"), QStringLiteral("Petit")}, {QStringLiteral("medium"), QStringLiteral("Normal")}, {QStringLiteral("large"), QStringLiteral("Grand")}});
    themeChoice(QStringLiteral("Style du bouton"), &FormTheme::buttonStyle,
                {{QStringLiteral("rounded"), QStringLiteral("Arrondi")}, {QStringLiteral("square"), QStringLiteral("Carré")}, {QStringLiteral("pill"), QStringLiteral("Pilule")}});
    themeChoice(QStringLiteral("Mise en page"), &FormTheme::layout, {{QStringLiteral("centered"), QStringLiteral("Centré")}, {QStringLiteral("full"), QStringLiteral("Plein écran")}});
    auto *progress = toggle(QStringLiteral("Barre de progression"), QString(), form.theme.showProgressBar);
    QObject::connect(progress, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.theme.showProgressBar = on; }); });
    lookForm->addRow(progress);
    auto *cover = toggle(QStringLiteral("Page de couverture"), QStringLiteral("Écran de bienvenue avant le formulaire"), form.theme.coverPage);
    QObject::connect(cover, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.theme.coverPage = on; }); });
    lookForm->addRow(cover);
    auto *subtitle = new QLineEdit(form.theme.coverSubtitle.value_or(QString()));
    subtitle->setPlaceholderText(QStringLiteral("Sous-titre de la page de couverture..."));
    QObject::connect(subtitle, &QLineEdit::textEdited, o, [change](const QString &t) {
        change([&](Form &f) { f.theme.coverSubtitle = t.isEmpty() ? std::nullopt : std::optional<QString>(t); });
    });
    lookForm->addRow(subtitle);
    tabs->addTab(look, QStringLiteral("Apparence"));

    auto *collect = new QWidget;
    auto *collectForm = new QFormLayout(collect);
    auto *emails = toggle(QStringLiteral("Collecter les e-mails"), QStringLiteral("Demander l'e-mail à chaque réponse"), form.settings.collectEmail);
    emails->setObjectName(QStringLiteral("collectEmail"));
    QObject::connect(emails, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.settings.collectEmail = on; }); });
    collectForm->addRow(emails);
    auto *multiple = toggle(QStringLiteral("Réponses multiples"), QStringLiteral("Autoriser plusieurs soumissions"), form.settings.allowMultipleSubmissions);
    QObject::connect(multiple, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.settings.allowMultipleSubmissions = on; }); });
    collectForm->addRow(multiple);
    auto *limit = toggle(QStringLiteral("Limiter les réponses"), QStringLiteral("Fermer le formulaire après N réponses"), form.settings.limitResponses);
    QObject::connect(limit, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.settings.limitResponses = on; }); });
    collectForm->addRow(limit);
    auto *max = new QSpinBox;
    max->setRange(1, 1000000);
    max->setValue(form.settings.maxResponses.value_or(100));
    QObject::connect(max, &QSpinBox::valueChanged, o, [change](int v) { change([v](Form &f) { f.settings.maxResponses = v; }); });
    collectForm->addRow(QStringLiteral("Nombre max de réponses"), max);
    auto *confirmation = new QLineEdit(form.settings.confirmationMessage);
    QObject::connect(confirmation, &QLineEdit::textEdited, o, [change](const QString &t) { change([&](Form &f) { f.settings.confirmationMessage = t; }); });
    collectForm->addRow(QStringLiteral("Message de confirmation"), confirmation);
    auto *paged = toggle(QStringLiteral("Mode multi-pages"), QStringLiteral("Les sections deviennent des séparateurs de page"), form.multiPage);
    QObject::connect(paged, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.multiPage = on; }); });
    collectForm->addRow(headingLabel(QStringLiteral("Navigation"), 13));
    collectForm->addRow(paged);
    collectForm->addRow(headingLabel(QStringLiteral("Mode Quiz"), 13));
    auto *quiz = toggle(QStringLiteral("Activer le mode quiz"), QStringLiteral("Score calculé à la soumission"), form.quizMode);
    quiz->setObjectName(QStringLiteral("quizMode"));
    QObject::connect(quiz, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.quizMode = on; }); });
    collectForm->addRow(quiz);
    auto *passing = new QLineEdit(form.passingScore ? QString::number(*form.passingScore) : QString());
    passing->setValidator(new QDoubleValidator(0, 1e6, 2, passing));
    QObject::connect(passing, &QLineEdit::textEdited, o, [change](const QString &t) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        change([&](Form &f) { f.passingScore = ok ? std::optional<double>(v) : std::nullopt; });
    });
    collectForm->addRow(QStringLiteral("Score minimum pour réussir (optionnel)"), passing);
    tabs->addTab(collect, QStringLiteral("Collecte"));

    auto *notify = new QWidget;
    auto *notifyForm = new QFormLayout(notify);
    const FormNotifications n = form.notifications;
    auto *mail = toggle(QStringLiteral("Notification e-mail"), QStringLiteral("Recevez un e-mail à chaque réponse"), n.emailEnabled);
    QObject::connect(mail, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.notifications.emailEnabled = on; }); });
    notifyForm->addRow(mail);
    const auto text = [&](const QString &label, QString FormNotifications::*member, const QString &placeholder = {}) {
        auto *e = new QLineEdit(n.*member);
        e->setPlaceholderText(placeholder);
        QObject::connect(e, &QLineEdit::textEdited, o, [change, member](const QString &t) { change([&](Form &f) { f.notifications.*member = t; }); });
        notifyForm->addRow(label, e);
    };
    text(QStringLiteral("E-mail du destinataire"), &FormNotifications::recipientEmail);
    text(QStringLiteral("Sujet de l'e-mail"), &FormNotifications::emailSubject);
    auto *include = toggle(QStringLiteral("Inclure les données de la réponse"), QString(), n.includeResponseData);
    QObject::connect(include, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.notifications.includeResponseData = on; }); });
    notifyForm->addRow(include);
    auto *reply = toggle(QStringLiteral("Réponse automatique"), QStringLiteral("E-mail envoyé au répondant"), n.autoReplyEnabled);
    QObject::connect(reply, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.notifications.autoReplyEnabled = on; }); });
    notifyForm->addRow(reply);
    text(QStringLiteral("Sujet"), &FormNotifications::autoReplySubject);
    text(QStringLiteral("Corps"), &FormNotifications::autoReplyBody, QStringLiteral("Corps de l'e-mail..."));
    auto *hook = toggle(QStringLiteral("Webhook"), QStringLiteral("Une requête POST est envoyée à chaque réponse"), n.webhookEnabled);
    QObject::connect(hook, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.notifications.webhookEnabled = on; }); });
    notifyForm->addRow(hook);
    text(QStringLiteral("Adresse"), &FormNotifications::webhookUrl, QStringLiteral("https://..."));
    tabs->addTab(notify, QStringLiteral("Notifications"));
    o->body()->addWidget(tabs);
    o->show();
    return o;
}

} // namespace forms
