/*
 * Shows storage trouble in two forms: a dialog for an event and a bar in the window for a lasting
 * state. The trouble found at opening is kept from construction and shown by showOpening(); later
 * refusals arrive through the storage's callbacks. Both forms take their words from text(), which
 * asks the current suite, so the bar is refreshed when the language changes or the suite is
 * rebuilt.
 */
#include "storage_alerts.h"

#include "main_window.h"
#include "nimbeo_application.h"
#include "suite.h"
#include "suite/frame/model/store/watched_storage.h"
#include "suite/frame/ui/theme/theme.h"
#include "suite/frame/ui/widgets/icons.h"

#include <QDir>
#include <QLoggingCategory>
#include <QMessageBox>

Q_LOGGING_CATEGORY(lcAlerts, "nimbeo.storage")

StorageAlerts::StorageAlerts(SuiteRun &run, frame::WatchedStorage &storage, const frame::OpenedStorage &opened, QObject *parent)
    : QObject(parent), m_run(run), m_storage(storage), m_trouble(opened.trouble),
      m_folder(QDir::toNativeSeparators(opened.folder)), m_file(QDir::toNativeSeparators(opened.file)),
      m_setAside(QDir::toNativeSeparators(opened.setAside)), m_detail(opened.detail)
{
    m_storage.onRefused = [this](const frame::StorageError &error) {
        refreshNotice();
        qCWarning(lcAlerts) << "A write was refused:" << error.what();
        showDialog(text(error.kind() == frame::StorageError::Kind::Full       ? u"refusedFull"
                        : error.kind() == frame::StorageError::Kind::ReadOnly ? u"refusedReadOnly"
                                                                       : u"refused"));
    };
    m_storage.onTakenAgain = [this] { refreshNotice(); };
    // A sign-out builds the suite, and its language store, again.
    connect(&m_run, &SuiteRun::reloaded, this, &StorageAlerts::followLanguage);
    followLanguage();
}

void StorageAlerts::followLanguage()
{
    // Each rebuilt suite has a new language store; the connection to the old one ended when that
    // store was destroyed.
    connect(&m_run.suite().language(), &frame::PersistedStoreBase::changed, this, &StorageAlerts::refreshNotice);
    refreshNotice();
}

QString StorageAlerts::text(QStringView key) const
{
    return m_run.suite().frame().tr(u"storage", key,
                                    {{QStringLiteral("folder"), m_folder}, {QStringLiteral("file"), m_file},
                                     {QStringLiteral("setAside"), m_setAside}});
}

void StorageAlerts::showOpening()
{
    if (!m_detail.isEmpty())
        qCWarning(lcAlerts).noquote() << "Storage:" << m_detail;
    switch (m_trouble) {
    case frame::OpenedStorage::Trouble::None:
        return;
    case frame::OpenedStorage::Trouble::Unusable:
        showDialog(text(u"unusable"));
        return;
    case frame::OpenedStorage::Trouble::ReadOnly:
        showDialog(text(u"readOnly"));
        return;
    case frame::OpenedStorage::Trouble::Full:
        showDialog(text(u"full"));
        return;
    case frame::OpenedStorage::Trouble::SetAside:
        showDialog(text(u"setAside"));
        return;
    }
}

void StorageAlerts::showDialog(const QString &message)
{
    qCWarning(lcAlerts).noquote() << message;
    // The first line is the dialog's main text and the rest its detail: with "Disk full" before
    // the line break, lineEnd is 9, so left(9) and mid(10) part the two. Without a break lineEnd
    // is -1 and left() returns the whole message.
    const qsizetype lineEnd = message.indexOf(QLatin1Char('\n'));
    auto *box = new QMessageBox(QMessageBox::NoIcon, text(u"title"), message.left(lineEnd), QMessageBox::Ok, &m_run.window());
    box->setIconPixmap(frame::icons::pixmap(QStringLiteral("triangle-alert"), 36, frame::theme::step(QStringLiteral("amber-500"))));
    box->setObjectName(QStringLiteral("storageAlert"));
    if (lineEnd > 0)
        box->setInformativeText(message.mid(lineEnd + 1));
    box->setAttribute(Qt::WA_DeleteOnClose);
    // open() returns at once, so the code whose write was refused is not held up; the box deletes
    // itself on closing.
    box->open();
}

void StorageAlerts::refreshNotice()
{
    // These three last for the whole run and outrank a refusal; None and SetAside show the bar
    // only while the storage refuses writes.
    const bool inMemory = m_trouble == frame::OpenedStorage::Trouble::Unusable || m_trouble == frame::OpenedStorage::Trouble::ReadOnly
                          || m_trouble == frame::OpenedStorage::Trouble::Full;
    m_run.window().setNotice(inMemory ? text(u"inMemoryNotice") : m_storage.refusing() ? text(u"refusedNotice") : QString());
}
