/*
 * Each function here builds a dialog on an overlay over the page, fills it and returns it, leaving
 * the event loop and the connections made here to do the rest. An edit goes straight into
 * DrawStore, so closing has nothing to confirm or discard. The settings and version dialogs keep
 * the id of the drawing that was active when they opened and look its data up again on every
 * refill. After a change that affects other widgets they run the same lambda that first filled
 * them. Emitting dismissed on an overlay closes it, and the overlay then deletes itself.
 */
#include "draw_dialogs.h"

#include "draw_ui_common.h"
#include "suite/draw/model/draw_store.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/page_overlay.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace draw {

namespace {

// Deletion waits for the event loop, so a button inside the overlay may emit dismissed from its
// own click handler. Code that can run after a close must hold the overlay through a QPointer.
frame::PageOverlay *overlay(QWidget *page, int width, const QString &title, const QString &objectName)
{
    auto *o = new frame::PageOverlay(page, width, title);
    o->setObjectName(objectName);
    QObject::connect(o, &frame::PageOverlay::dismissed, o, &QObject::deleteLater);
    return o;
}

// Joins two translated phrases with a middle dot. The versions dialog uses it both for the live
// drawing and for each snapshot, so the two can be compared at a glance.
QString counts(const frame::Translator &tr, qsizetype elements, qsizetype layers)
{
    return dt(tr, u"elementCount", {{QStringLiteral("n"), elements}}) + QStringLiteral(" · ") + dt(tr, u"layerCount", {{QStringLiteral("n"), layers}});
}

// The colours are read once, when the label is made. A theme change does not restyle it; DrawPage
// closes an open dialog when it rebuilds for the new theme.
QLabel *keyCap(const QString &key)
{
    auto *label = new QLabel(key);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("font-family: monospace; font-size: 11px; padding: 2px 6px; border-radius: 4px; border: 1px solid %1; background: %2;")
                             .arg(frame::theme::border().name(), frame::theme::isDark() ? QStringLiteral("#1e293b") : QStringLiteral("#f8fafc")));
    return label;
}

} // namespace

frame::PageOverlay *openCanvasSettings(QWidget *page, DrawStore &store, const frame::Translator &tr)
{
    frame::PageOverlay *o = overlay(page, 400, dt(tr, u"canvasSettings"), QStringLiteral("canvasSettingsDialog"));
    const QString id = store.state().activeDrawingId;
    // With no such drawing the caller still gets a valid, empty overlay, because DrawPage connects
    // to the result without a null test. The lambdas below capture the id and not this pointer, so
    // none of them relies on it staying valid after a store change.
    const Drawing *d = store.drawing(id);
    if (!d)
        return o;
    auto *grid = new QGridLayout;
    grid->setVerticalSpacing(12);
    grid->addWidget(new QLabel(dt(tr, u"backgroundColour")), 0, 0);
    auto *colour = new ColourField(d->background, true);
    colour->setObjectName(QStringLiteral("backgroundColour"));
    grid->addWidget(colour, 0, 1);
    grid->addWidget(new QLabel(dt(tr, u"backgroundPattern")), 1, 0);
    auto *pattern = new QComboBox;
    pattern->setObjectName(QStringLiteral("backgroundPattern"));
    // The item text is translated while the item data keeps the stored key. Reading and writing go
    // through the data, so a change of language does not touch what the drawing holds.
    for (const QString &p : {QStringLiteral("none"), QStringLiteral("dots"), QStringLiteral("grid"), QStringLiteral("lines")})
        pattern->addItem(tr.mapEntry(u"draw", u"patterns", p), p);
    grid->addWidget(pattern, 1, 1);
    auto *snap = new QCheckBox(dt(tr, u"snap"));
    snap->setObjectName(QStringLiteral("snapEnabled"));
    grid->addWidget(snap, 2, 0, 1, 2);
    auto *sizeLabel = new QLabel(dt(tr, u"gridSize"));
    auto *size = new QSpinBox;
    size->setObjectName(QStringLiteral("snapSize"));
    // The step of 5 applies to the arrows only, so a typed 12 is accepted. A stored value outside
    // 5 to 50 is shown clamped, for example 60 as 50, and stays 60 in the store until the field is
    // changed.
    size->setRange(5, 50);
    size->setSingleStep(5);
    size->setSuffix(QStringLiteral(" px"));
    grid->addWidget(sizeLabel, 3, 0);
    grid->addWidget(size, 3, 1);
    o->body()->addLayout(grid);

    // Copies the drawing's present settings into the fields. It runs at opening, after a reset and
    // after the snap box changes, and leaves the fields alone once the drawing is gone.
    const auto show = [&store, id, colour, pattern, snap, size, sizeLabel] {
        const Drawing *now = store.drawing(id);
        if (!now)
            return;
        colour->setColour(now->background);
        // Without the blockers, setChecked and setValue would emit their signals, write the values
        // just read back to the store and, through the snap handler, call show again.
        const QSignalBlocker b1(pattern), b2(snap), b3(size);
        // findData gives -1 for a pattern that is not in the list; the maximum turns that into 0,
        // the "none" entry, so the box is never left blank.
        pattern->setCurrentIndex(std::max(0, pattern->findData(now->bgPattern)));
        snap->setChecked(now->snapEnabled);
        size->setValue(now->snapSize);
        size->setVisible(now->snapEnabled);
        sizeLabel->setVisible(now->snapEnabled);
    };
    // The fields are filled before the connections below exist, so opening the dialog cannot write
    // to the store through them.
    show();
    QObject::connect(colour, &ColourField::colourChosen, o, [&store, id](const QString &c) {
        store.updateDrawingSettings(id, [&c](Drawing &dr) { dr.background = c; });
    });
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // refilling the box cannot be mistaken for a choice.
    QObject::connect(pattern, &QComboBox::activated, o, [&store, id, pattern](int i) {
        const QString p = pattern->itemData(i).toString();
        store.updateDrawingSettings(id, [&p](Drawing &dr) { dr.bgPattern = p; });
    });
    // Calling show again reveals or hides the grid size row to match the new state.
    QObject::connect(snap, &QCheckBox::toggled, o, [&store, id, show](bool on) {
        store.updateDrawingSettings(id, [on](Drawing &dr) { dr.snapEnabled = on; });
        show();
    });
    QObject::connect(size, &QSpinBox::valueChanged, o, [&store, id](int v) {
        store.updateDrawingSettings(id, [v](Drawing &dr) { dr.snapSize = v; });
    });
    auto *buttons = new QHBoxLayout;
    auto *reset = new QPushButton(dt(tr, u"reset"));
    reset->setObjectName(QStringLiteral("resetSettings"));
    // All four values change inside one update call, so the store gets the reset as a single
    // settings change. The fields follow through show, which reads them back.
    QObject::connect(reset, &QPushButton::clicked, o, [&store, id, show] {
        store.updateDrawingSettings(id, [](Drawing &dr) {
            dr.background = QStringLiteral("#ffffff");
            dr.bgPattern = QStringLiteral("none");
            dr.snapEnabled = false;
            dr.snapSize = 20;
        });
        show();
    });
    auto *close = new QPushButton(dt(tr, u"close"));
    close->setObjectName(QStringLiteral("closeSettings"));
    close->setProperty("role", "primary");
    QObject::connect(close, &QPushButton::clicked, o, &frame::PageOverlay::dismissed);
    buttons->addWidget(reset);
    buttons->addStretch(1);
    buttons->addWidget(close);
    o->body()->addLayout(buttons);
    return o;
}

// The list of versions is rebuilt from the store as a whole after each save or delete instead of
// patching single rows. The refill keeps references to the store and the translator, so both must
// outlive the overlay.
frame::PageOverlay *openVersions(QWidget *page, DrawStore &store, const frame::Translator &tr)
{
    frame::PageOverlay *o = overlay(page, 480, dt(tr, u"versionHistory"), QStringLiteral("versionsDialog"));
    const QString id = store.state().activeDrawingId;
    auto *saveRow = new QHBoxLayout;
    auto *name = new QLineEdit;
    name->setObjectName(QStringLiteral("versionName"));
    name->setPlaceholderText(dt(tr, u"versionNamePlaceholder"));
    auto *save = new QPushButton(dt(tr, u"save"));
    save->setObjectName(QStringLiteral("saveVersion"));
    save->setProperty("role", "primary");
    saveRow->addWidget(name, 1);
    saveRow->addWidget(save);
    auto *saveTitle = new QLabel(dt(tr, u"saveCurrent"));
    saveTitle->setStyleSheet(QStringLiteral("font-weight: 600;"));
    o->body()->addWidget(saveTitle);
    o->body()->addLayout(saveRow);
    auto *current = new QLabel;
    current->setObjectName(QStringLiteral("currentCounts"));
    current->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()));
    auto *warning = new QLabel;
    warning->setObjectName(QStringLiteral("versionWarning"));
    warning->setStyleSheet(QStringLiteral("color: #b45309; font-weight: 600; font-size: 12px;"));
    auto *info = new QHBoxLayout;
    info->addWidget(current);
    info->addStretch(1);
    info->addWidget(warning);
    o->body()->addLayout(info);
    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setMinimumHeight(260);
    auto *list = new QWidget;
    auto *rows = new QVBoxLayout(list);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(6);
    scroll->setWidget(list);
    o->body()->addWidget(scroll);

    // Refills and the delayed restore can outlast the overlay; the guard turns null when it is
    // destroyed.
    QPointer<frame::PageOverlay> guard(o);
    // The overlay's connections own the refill; the refill itself holds it weakly.
    auto fill = std::make_shared<std::function<void()>>();
    // If the function captured its own shared pointer, the two would keep each other alive for
    // good. With a weak one, the function is freed when the overlay's two save connections go.
    std::weak_ptr<std::function<void()>> weakFill = fill;
    *fill = [&store, &tr, id, rows, current, warning, guard, weakFill] {
        if (!guard)
            return;
        const DrawingContent &c = store.content(id);
        current->setText(counts(tr, c.elements.size(), c.layers.size()));
        // The warning appears from 18 versions on: 17 shows nothing, 18 shows "18/20 versions"
        // after the sign.
        warning->setVisible(c.versions.size() >= 18);
        warning->setText(QStringLiteral("⚠ ") + QString::number(c.versions.size()) + QStringLiteral("/20 versions"));
        // takeAt hands over the layout item, so it is deleted here. The widget is hidden at once
        // but deleted later, because a refill can start from the click of a delete button inside
        // one of these very rows. The stretch at the end has no widget, so only its item goes.
        while (QLayoutItem *item = rows->takeAt(0)) {
            if (QWidget *w = item->widget()) {
                w->hide();
                w->deleteLater();
            }
            delete item;
        }
        if (c.versions.isEmpty()) {
            auto *empty = new QLabel(dt(tr, u"noVersions"));
            empty->setObjectName(QStringLiteral("noVersions"));
            empty->setAlignment(Qt::AlignCenter);
            empty->setStyleSheet(QStringLiteral("color: %1; padding: 24px;").arg(frame::theme::mutedText().name()));
            rows->addWidget(empty);
        }
        // Dates use this fixed French form whatever language the dialog's texts are in.
        const QLocale french(QLocale::French, QLocale::France);
        for (const DrawingVersion &v : c.versions) {
            auto *row = new QFrame;
            row->setObjectName(QStringLiteral("versionRow"));
            row->setStyleSheet(QStringLiteral("#versionRow { border: 1px solid %1; border-radius: 10px; }").arg(frame::theme::border().name()));
            auto *h = new QHBoxLayout(row);
            h->setContentsMargins(12, 8, 8, 8);
            auto *text = new QVBoxLayout;
            auto *label = new QLabel(v.label);
            label->setStyleSheet(QStringLiteral("font-weight: 600;"));
            // The stored time is converted to the user's zone: 23:30 in UTC shows as 00:30 on the
            // next day at UTC+1.
            const QDateTime when = QDateTime::fromString(v.timestamp, Qt::ISODateWithMs).toLocalTime();
            auto *meta = new QLabel(french.toString(when, QStringLiteral("dd/MM/yyyy HH:mm")) + QStringLiteral(" · ")
                                    + counts(tr, v.snapshot.size(), v.layerSnapshot.size()));
            meta->setStyleSheet(QStringLiteral("color: %1; font-size: 11px;").arg(frame::theme::mutedText().name()));
            text->addWidget(label);
            text->addWidget(meta);
            h->addLayout(text, 1);
            auto *restore = new QPushButton(dt(tr, u"restore"));
            restore->setObjectName(QStringLiteral("restoreVersion"));
            auto *remove = new QPushButton(dt(tr, u"delete"));
            remove->setObjectName(QStringLiteral("deleteVersion"));
            remove->setProperty("role", "danger");
            // The handlers run long after this loop, when v may refer to a list that has changed,
            // so they keep a copy of the id.
            const QString versionId = v.id;
            QObject::connect(restore, &QPushButton::clicked, row, [&store, id, versionId, row, guard] {
                // A short highlight shows which version comes back before the dialog closes.
                row->setStyleSheet(QStringLiteral("#versionRow { border: 2px solid #84cc16; border-radius: 10px; background: rgba(132,204,22,0.15); }"));
                // The timer is tied to the overlay and not to the row. If the overlay is destroyed
                // within the 300 ms, the restore does not run. The guard is tested again after the
                // restore, as listeners to the store may have closed the dialog by then.
                QTimer::singleShot(300, guard, [&store, id, versionId, guard] {
                    store.restoreVersion(id, versionId);
                    if (guard)
                        Q_EMIT guard->dismissed();
                });
            });
            // The row has to be rebuilt by hand, since the dialog does not listen to the store.
            // The lock fails only when the refill function has already been freed, and then no
            // list is left to update.
            QObject::connect(remove, &QPushButton::clicked, row, [&store, id, versionId, weakFill] {
                store.deleteVersion(id, versionId);
                if (const auto refill = weakFill.lock())
                    (*refill)();
            });
            h->addWidget(restore);
            h->addWidget(remove);
            rows->addWidget(row);
        }
        // The stretch takes the spare height, so a few rows stay together at the top of the scroll
        // area.
        rows->addStretch(1);
    };
    (*fill)();
    // Both connections below hold a copy of this lambda and with it a strong reference to the
    // refill, which keeps it alive for the delete buttons. The name is passed on as typed, even
    // when empty.
    const auto saveNow = [&store, id, name, fill] {
        store.saveVersion(id, name->text());
        name->clear();
        (*fill)();
    };
    QObject::connect(save, &QPushButton::clicked, o, saveNow);
    QObject::connect(name, &QLineEdit::returnPressed, o, saveNow);
    auto *close = new QPushButton(dt(tr, u"close"));
    close->setObjectName(QStringLiteral("closeVersions"));
    QObject::connect(close, &QPushButton::clicked, o, &frame::PageOverlay::dismissed);
    o->body()->addWidget(close, 0, Qt::AlignRight);
    return o;
}

frame::PageOverlay *openShortcuts(QWidget *page, const frame::Translator &tr)
{
    frame::PageOverlay *o = overlay(page, 620, dt(tr, u"shortcuts"), QStringLiteral("shortcutsDialog"));
    auto *columns = new QHBoxLayout;
    columns->setSpacing(24);
    const QStringList groups = {QStringLiteral("tools"), QStringLiteral("editing"), QStringLiteral("canvas"), QStringLiteral("layers"),
                                QStringLiteral("interface")};
    // Tools, editing, then the three short groups together.
    QList<QVBoxLayout *> stacks;
    QVBoxLayout *column = nullptr;
    // Groups 0, 1 and 2 each open a column. Groups 3 and 4 skip that and land under group 2, so
    // five groups fill three columns. The first pass always sets column, so the other branch never
    // meets a null pointer.
    for (qsizetype g = 0; g < groups.size(); ++g) {
        if (g < 3) {
            column = new QVBoxLayout;
            column->setSpacing(4);
            columns->addLayout(column, 1);
            stacks.append(column);
        } else {
            column->addSpacing(10);
        }
        column->addWidget(sectionTitle(tr.mapEntry(u"draw", u"shortcutGroups", groups[g]).toUpper()));
        for (const QString &line : tr.list(u"draw", QStringLiteral("shortcuts_") + groups[g])) {
            // Each line holds the keys, a bar and the description. In "Ctrl+Z|Undo" the bar is at
            // 6, so left(6) gives the keys and mid(7) the description. Without a bar the index is
            // -1 and both halves show the whole line.
            const qsizetype tab = line.indexOf(u'|');
            auto *row = new QHBoxLayout;
            row->addWidget(keyCap(line.left(tab)));
            auto *what = new QLabel(line.mid(tab + 1));
            what->setStyleSheet(QStringLiteral("font-size: 12px;"));
            row->addWidget(what, 1);
            column->addLayout(row);
        }
    }
    // The stretches wait until every group is placed; added earlier, the one in the third column
    // would push the groups after it to the bottom.
    for (QVBoxLayout *stack : std::as_const(stacks))
        stack->addStretch(1);
    o->body()->addLayout(columns);
    auto *footer = new QLabel(dt(tr, u"shortcutsFooter"));
    footer->setAlignment(Qt::AlignCenter);
    footer->setStyleSheet(QStringLiteral("color: %1; font-size: 12px;").arg(frame::theme::mutedText().name()));
    o->body()->addWidget(footer);
    return o;
}

} // namespace draw
