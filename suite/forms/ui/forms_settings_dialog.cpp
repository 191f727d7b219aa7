/*
 * Builds the settings dialog of one form, with tabs for appearance, collection and notifications.
 * The form is copied from the store once to fill the controls, and from then on the controls write
 * their edits straight back as small patches, so there is no save step and dismissing the dialog
 * undoes nothing. Discrete choices go through updateForm, while most free text goes through
 * typeIntoForm. The handlers hold references to the store and, for the picture buttons, to the
 * translator, so both must outlive the dialog.
 */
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

// Kept in lower case because a swatch is marked by plain string comparison with the stored colour:
// "#06b6d4" matches, "#06B6D4" would not. QColor::name() also yields lower case, so a custom pick
// equal to a preset shows as that preset on the next opening.
const QStringList kPrimaryColours = {QStringLiteral("#06b6d4"), QStringLiteral("#3b82f6"), QStringLiteral("#8b5cf6"), QStringLiteral("#ec4899"),
                                     QStringLiteral("#ef4444"), QStringLiteral("#f97316"), QStringLiteral("#22c55e"), QStringLiteral("#64748b")};
// Start and end colour of each preset, in that order.
const QList<QPair<QString, QString>> kGradients = {{QStringLiteral("#667eea"), QStringLiteral("#764ba2")}, {QStringLiteral("#f093fb"), QStringLiteral("#f5576c")},
                                                   {QStringLiteral("#4facfe"), QStringLiteral("#00f2fe")}, {QStringLiteral("#43e97b"), QStringLiteral("#38f9d7")},
                                                   {QStringLiteral("#fa709a"), QStringLiteral("#fee140")}, {QStringLiteral("#a18cd1"), QStringLiteral("#fbc2eb")}};

// Each pair is the stored key and the name shown for it. The key travels as item data, so handlers
// read it back with itemData() and never depend on the translated name.
QComboBox *choices(const QList<QPair<QString, QString>> &items, const QString &current)
{
    auto *box = new QComboBox;
    for (const auto &[key, name] : items)
        box->addItem(name, key);
    // findData() gives -1 for a key that is not in the list, and the max turns that into 0, so an
    // unknown value shows the first item. The stored value stays as it was until the user picks
    // something.
    box->setCurrentIndex(std::max(0, box->findData(current)));
    return box;
}

// A chosen picture as a data URL, scaled down so the store stays small.
std::optional<QString> pictureDataUrl(QWidget *page, const frame::Translator &tr)
{
    // The chooser is fetched on every call, so a replacement installed in openChooser() takes
    // effect here too. An empty path means the user cancelled, and it ends the same way as a file
    // that does not load: no value.
    const QString path = openChooser()(page, text(tr, u"imageFilter"));
    QImage image;
    if (path.isEmpty() || !image.load(path))
        return std::nullopt;
    // Only the width is limited and the height follows in proportion, so 3200 x 2000 becomes 1600
    // x 1000. Narrower pictures keep their size.
    if (image.width() > 1600)
        image = image.scaledToWidth(1600, Qt::SmoothTransformation);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Every source format is re-encoded as JPEG, which is why the prefix below can be fixed. JPEG
    // has no alpha channel, so transparency is not kept. Base64 then adds about a third: 300 KB of
    // JPEG becomes 400 KB of text.
    image.save(&buffer, "JPEG", 85);
    return QStringLiteral("data:image/jpeg;base64,") + QString::fromLatin1(bytes.toBase64());
}

// The state is set before the caller connects to toggled, so opening the dialog does not write the
// value back to the store.
QCheckBox *toggle(const QString &text, const QString &hint, bool on)
{
    auto *box = new QCheckBox(hint.isEmpty() ? text : text + QStringLiteral(" — ") + hint);
    box->setChecked(on);
    return box;
}

} // namespace

// Returns the overlay already shown. It deletes itself after being dismissed, so a caller that
// keeps the pointer needs a guarded one such as QPointer. The id must name a form the store holds,
// because the lookup result is dereferenced directly.
frame::PageOverlay *openSettingsDialog(QWidget *page, FormsStore &store, const frame::Translator &tr, const QString &formId)
{
    auto *o = new frame::PageOverlay(page, 640, text(tr, u"settingsTitle"));
    o->setObjectName(QStringLiteral("showSettings"));
    // The store is told under the same key that the overlay carries as its object name. The flag
    // set here is cleared in the dismissed handler, so the two calls must stay paired.
    store.setDialogOpen(QStringLiteral("showSettings"), true);
    QObject::connect(o, &frame::PageOverlay::dismissed, o, [o, &store] {
        store.setDialogOpen(QStringLiteral("showSettings"), false);
        // Deletion is deferred because this runs inside a signal of the overlay itself. The
        // overlay is also the context object of the connections below, so they end with it.
        o->deleteLater();
    });
    // Both helpers copy the id, since they run long after this function has returned. Many patches
    // passed to them capture locals by reference, so they rely on the store running a patch before
    // its call returns.
    const auto change = [&store, formId](const std::function<void(Form &)> &patch) { store.updateForm(formId, patch); };
    const auto typed = [&store, formId](const std::function<void(Form &)> &patch) { store.typeIntoForm(formId, patch); };
    // A snapshot for initial values. Later edits go to the store and do not alter this copy.
    const Form form = *store.form(formId);
    auto *tabs = new QTabWidget;
    tabs->setMinimumHeight(460);

    auto *look = new QWidget;
    auto *lookForm = new QFormLayout(look);
    auto *swatches = new QHBoxLayout;
    // A button group is exclusive by default, so checking one swatch unchecks the previous one.
    auto *swatchGroup = new QButtonGroup(look);
    for (const QString &colour : kPrimaryColours) {
        auto *s = new QPushButton;
        s->setCheckable(true);
        s->setChecked(colour == form.theme.primaryColor);
        s->setFixedSize(24, 24);
        // A radius of 12 on a 24 pixel button makes a circle. The border is present but
        // transparent from the start, so checking a swatch changes only the border colour and not
        // the layout.
        s->setStyleSheet(QStringLiteral("QPushButton { background: %1; border-radius: 12px; border: 2px solid transparent; } QPushButton:checked { border-color: %2; }")
                             .arg(colour, frame::theme::text().name()));
        swatchGroup->addButton(s);
        swatches->addWidget(s);
        QObject::connect(s, &QPushButton::clicked, o, [change, colour] { change([&](Form &f) { f.theme.primaryColor = colour; }); });
    }
    auto *custom = new QPushButton(text(tr, u"customColor"));
    QObject::connect(custom, &QPushButton::clicked, o, [o, change, form] {
        // Cancelling the colour dialog returns an invalid colour, which leaves the form untouched.
        const QColor c = QColorDialog::getColor(hexColor(form.theme.primaryColor), o);
        if (c.isValid())
            change([&](Form &f) { f.theme.primaryColor = c.name(); });
    });
    swatches->addWidget(custom);
    swatches->addStretch(1);
    lookForm->addRow(text(tr, u"primaryColor"), swatches);
    auto *background = choices({{QStringLiteral("color"), text(tr, u"color")}, {QStringLiteral("gradient"), text(tr, u"gradient")},
                                {QStringLiteral("image"), text(tr, u"image")}},
                               form.theme.backgroundType);
    // activated fires for a choice made by the user, not when code sets the index.
    QObject::connect(background, &QComboBox::activated, o, [change, background](int i) {
        change([&](Form &f) { f.theme.backgroundType = background->itemData(i).toString(); });
    });
    lookForm->addRow(text(tr, u"background"), background);
    auto *colour = new QLineEdit(form.theme.backgroundColor);
    // The check waits for Enter or loss of focus, so half-typed colours are not judged. Text that
    // is no colour, such as "#12345", stays in the field but does not reach the store.
    QObject::connect(colour, &QLineEdit::editingFinished, o, [change, colour] {
        if (QColor::fromString(colour->text()).isValid())
            change([&](Form &f) { f.theme.backgroundColor = colour->text(); });
    });
    lookForm->addRow(text(tr, u"color"), colour);
    auto *gradients = new QHBoxLayout;
    for (const auto &[from, to] : kGradients) {
        auto *g = new QPushButton;
        g->setFixedSize(40, 24);
        g->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2); border-radius: 6px; border: none;").arg(from, to));
        // The same gradient in two notations: the button above needs Qt's style sheet form, the
        // form stores CSS. The first preset is stored as "linear-gradient(135deg, #667eea 0%,
        // #764ba2 100%)".
        const QString css = QStringLiteral("linear-gradient(135deg, %1 0%, %2 100%)").arg(from, to);
        QObject::connect(g, &QPushButton::clicked, o, [change, css] {
            // Picking a gradient also switches the background type, in one patch, so the store
            // never holds the new gradient with the old type in between.
            change([&](Form &f) {
                f.theme.backgroundGradient = css;
                f.theme.backgroundType = QStringLiteral("gradient");
            });
        });
        gradients->addWidget(g);
    }
    gradients->addStretch(1);
    lookForm->addRow(text(tr, u"gradient"), gradients);
    // The pointer to member lets one row builder serve both pictures. The builder captures by
    // reference because it is called only while this function runs; the click handlers inside copy
    // what they need.
    const auto pictureRow = [&](const QString &label, std::optional<QString> FormTheme::*member) {
        auto *row = new QHBoxLayout;
        auto *choose = new QPushButton((form.theme.*member) ? text(tr, u"changeImage") : text(tr, u"chooseImage"));
        auto *remove = new QPushButton(text(tr, u"delete"));
        row->addWidget(choose);
        row->addWidget(remove);
        row->addStretch(1);
        QObject::connect(choose, &QPushButton::clicked, o, [page, &tr, change, member, choose] {
            // A cancelled or unreadable choice keeps the present picture and the button's label.
            if (const std::optional<QString> url = pictureDataUrl(page, tr)) {
                change([&](Form &f) { f.theme.*member = url; });
                choose->setText(text(tr, u"changeImage"));
            }
        });
        QObject::connect(remove, &QPushButton::clicked, o, [&tr, change, member, choose] {
            // Removing empties the optional, so the form has no picture at all, and the other
            // button goes back to offering a first choice.
            change([&](Form &f) { (f.theme.*member).reset(); });
            choose->setText(text(tr, u"chooseImage"));
        });
        lookForm->addRow(label, row);
    };
    pictureRow(text(tr, u"backgroundImage"), &FormTheme::backgroundImage);
    pictureRow(text(tr, u"headerImage"), &FormTheme::headerImage);
    // Same idea as the picture rows, for theme fields that hold one key out of a fixed list.
    const auto themeChoice = [&](const QString &label, QString FormTheme::*member, const QList<QPair<QString, QString>> &items) {
        auto *box = choices(items, form.theme.*member);
        QObject::connect(box, &QComboBox::activated, o, [change, box, member](int i) { change([&](Form &f) { f.theme.*member = box->itemData(i).toString(); }); });
        lookForm->addRow(label, box);
    };
    themeChoice(text(tr, u"font"), &FormTheme::fontFamily,
                {{QStringLiteral("sans"), text(tr, u"fontSans")}, {QStringLiteral("serif"), text(tr, u"fontSerif")}, {QStringLiteral("mono"), text(tr, u"fontMono")}});
    themeChoice(text(tr, u"textSize"), &FormTheme::fontSize,
                {{QStringLiteral("small"), text(tr, u"sizeSmall")}, {QStringLiteral("medium"), text(tr, u"sizeMedium")}, {QStringLiteral("large"), text(tr, u"sizeLarge")}});
    themeChoice(text(tr, u"buttonStyle"), &FormTheme::buttonStyle,
                {{QStringLiteral("rounded"), text(tr, u"buttonRounded")}, {QStringLiteral("square"), text(tr, u"buttonSquare")}, {QStringLiteral("pill"), text(tr, u"buttonPill")}});
    themeChoice(text(tr, u"layout"), &FormTheme::layout, {{QStringLiteral("centered"), text(tr, u"layoutCentered")}, {QStringLiteral("full"), text(tr, u"layoutFull")}});
    auto *progress = toggle(text(tr, u"progressBar"), QString(), form.theme.showProgressBar);
    QObject::connect(progress, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.theme.showProgressBar = on; }); });
    lookForm->addRow(progress);
    auto *cover = toggle(text(tr, u"coverPage"), text(tr, u"coverPageHint"), form.theme.coverPage);
    QObject::connect(cover, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.theme.coverPage = on; }); });
    lookForm->addRow(cover);
    auto *subtitle = new QLineEdit(form.theme.coverSubtitle.value_or(QString()));
    subtitle->setPlaceholderText(text(tr, u"coverSubtitlePlaceholder"));
    QObject::connect(subtitle, &QLineEdit::textEdited, o, [typed](const QString &t) {
        // Clearing the field stores no subtitle instead of an empty one, the reverse of the
        // value_or() that filled it.
        typed([&](Form &f) { f.theme.coverSubtitle = t.isEmpty() ? std::nullopt : std::optional<QString>(t); });
    });
    lookForm->addRow(subtitle);
    tabs->addTab(look, text(tr, u"appearance"));

    auto *collect = new QWidget;
    auto *collectForm = new QFormLayout(collect);
    auto *emails = toggle(text(tr, u"collectEmails"), text(tr, u"collectEmailsHint"), form.settings.collectEmail);
    emails->setObjectName(QStringLiteral("collectEmail"));
    QObject::connect(emails, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.settings.collectEmail = on; }); });
    collectForm->addRow(emails);
    auto *multiple = toggle(text(tr, u"multipleResponses"), text(tr, u"multipleResponsesHint"), form.settings.allowMultipleSubmissions);
    QObject::connect(multiple, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.settings.allowMultipleSubmissions = on; }); });
    collectForm->addRow(multiple);
    auto *limit = toggle(text(tr, u"limitResponses"), text(tr, u"limitResponsesHint"), form.settings.limitResponses);
    QObject::connect(limit, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.settings.limitResponses = on; }); });
    collectForm->addRow(limit);
    auto *max = new QSpinBox;
    max->setRange(1, 1000000);
    // The 100 is only displayed when no maximum is stored. It is set before the connection below,
    // so it is not written until the user changes the number.
    max->setValue(form.settings.maxResponses.value_or(100));
    // With default keyboard tracking this fires on each digit: typing 250 into a cleared box
    // stores 2, then 25, then 250. The number is stored whether or not the limit is switched on.
    QObject::connect(max, &QSpinBox::valueChanged, o, [change](int v) { change([v](Form &f) { f.settings.maxResponses = v; }); });
    collectForm->addRow(text(tr, u"maxResponses"), max);
    auto *confirmation = new QLineEdit(form.settings.confirmationMessage);
    QObject::connect(confirmation, &QLineEdit::textEdited, o, [typed](const QString &t) { typed([&](Form &f) { f.settings.confirmationMessage = t; }); });
    collectForm->addRow(text(tr, u"confirmationMessage"), confirmation);
    auto *paged = toggle(text(tr, u"multiPage"), text(tr, u"multiPageHint"), form.multiPage);
    QObject::connect(paged, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.multiPage = on; }); });
    collectForm->addRow(headingLabel(text(tr, u"navigation"), 13));
    collectForm->addRow(paged);
    collectForm->addRow(headingLabel(text(tr, u"quizMode"), 13));
    auto *quiz = toggle(text(tr, u"enableQuiz"), text(tr, u"enableQuizHint"), form.quizMode);
    quiz->setObjectName(QStringLiteral("quizMode"));
    QObject::connect(quiz, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.quizMode = on; }); });
    collectForm->addRow(quiz);
    auto *passing = new QLineEdit(form.passingScore ? QString::number(*form.passingScore) : QString());
    passing->setValidator(new QDoubleValidator(0, 1e6, 2, passing));
    // Text that does not parse clears the score: "7.5" stores 7.5, while an emptied field gives ok
    // = false and stores no passing score.
    QObject::connect(passing, &QLineEdit::textEdited, o, [change](const QString &t) {
        bool ok = false;
        const double v = t.toDouble(&ok);
        change([&](Form &f) { f.passingScore = ok ? std::optional<double>(v) : std::nullopt; });
    });
    collectForm->addRow(text(tr, u"passingScore"), passing);
    tabs->addTab(collect, text(tr, u"collection"));

    auto *notify = new QWidget;
    auto *notifyForm = new QFormLayout(notify);
    const FormNotifications n = form.notifications;
    auto *mail = toggle(text(tr, u"emailNotification"), text(tr, u"emailNotificationHint"), n.emailEnabled);
    QObject::connect(mail, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.notifications.emailEnabled = on; }); });
    notifyForm->addRow(mail);
    // These fields are plain strings, not optionals, so an emptied field is stored as an empty
    // string.
    const auto textRow = [&](const QString &label, QString FormNotifications::*member, const QString &placeholder = {}) {
        auto *e = new QLineEdit(n.*member);
        e->setPlaceholderText(placeholder);
        QObject::connect(e, &QLineEdit::textEdited, o, [typed, member](const QString &t) { typed([&](Form &f) { f.notifications.*member = t; }); });
        notifyForm->addRow(label, e);
    };
    textRow(text(tr, u"recipientEmail"), &FormNotifications::recipientEmail);
    textRow(text(tr, u"emailSubject"), &FormNotifications::emailSubject);
    auto *include = toggle(text(tr, u"includeResponseData"), QString(), n.includeResponseData);
    QObject::connect(include, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.notifications.includeResponseData = on; }); });
    notifyForm->addRow(include);
    auto *reply = toggle(text(tr, u"autoReply"), text(tr, u"autoReplyHint"), n.autoReplyEnabled);
    QObject::connect(reply, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.notifications.autoReplyEnabled = on; }); });
    notifyForm->addRow(reply);
    textRow(text(tr, u"subject"), &FormNotifications::autoReplySubject);
    textRow(text(tr, u"body"), &FormNotifications::autoReplyBody, text(tr, u"bodyPlaceholder"));
    auto *hook = toggle(text(tr, u"webhook"), text(tr, u"webhookHint"), n.webhookEnabled);
    QObject::connect(hook, &QCheckBox::toggled, o, [change](bool on) { change([on](Form &f) { f.notifications.webhookEnabled = on; }); });
    notifyForm->addRow(hook);
    textRow(text(tr, u"address"), &FormNotifications::webhookUrl, QStringLiteral("https://..."));
    tabs->addTab(notify, text(tr, u"notifications"));
    // Adding the tabs to the body hands them, with the pages and controls inside, to the overlay,
    // so they are destroyed together with it.
    o->body()->addWidget(tabs);
    o->show();
    return o;
}

} // namespace forms
