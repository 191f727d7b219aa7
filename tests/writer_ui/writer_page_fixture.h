#pragma once
// The Writer page open in the real suite window, on a store in memory.
#include "shell/main_window.h"
#include "shell/suite.h"
#include "suite/common/richtext/model/node.h"
#include "suite/frame/ui/routing/page_host.h"
#include "suite/writer/ui/layout/page_card.h"
#include "suite/writer/ui/writer_page.h"

#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace writer {

class WriterPageFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        suite.session().openLocalSession(QStringLiteral("Marie Curie"), QStringLiteral("marie@example.org"));
        window.show();
    }
    WriterPage *open(const QString &id)
    {
        suite.router().push(QStringLiteral("/writer/") + id);
        QApplication::processEvents();
        return qobject_cast<WriterPage *>(window.pages().currentPage());
    }
    WriterPage *openNew(const QJsonObject &fields = {})
    {
        const frame::SuiteDocument doc = suite.library().createDoc();
        if (!fields.isEmpty())
            suite.library().updateDoc(doc.id, fields);
        return open(doc.id);
    }
    QJsonObject storedSettings(const QString &id)
    {
        return suite.library().getDoc(id)->field(QLatin1String("pageSettings")).toObject();
    }
    // The sheet under the card lives in the desk's scene, outside the page's children.
    template <class T>
    T *child(WriterPage *page, const char *name)
    {
        if (T *found = page->findChild<T *>(QLatin1String(name)))
            return found;
        return page->card()->parentWidget()->findChild<T *>(QLatin1String(name));
    }
    // Only the Home tab is built with the page: a test reaches another tab's tools as a
    // person does, by showing the tab first.
    void showTab(WriterPage *page, int index)
    {
        QTest::mouseClick(child<QToolButton>(page, qPrintable(QStringLiteral("ribbonTab%1").arg(index))), Qt::LeftButton);
    }
    static richtext::Node words(int count)
    {
        QStringList list;
        for (int i = 0; i < count; ++i)
            list << QStringLiteral("mot");
        return richtext::makeNode(QStringLiteral("doc"), {}, {richtext::makeNode(QStringLiteral("paragraph"), {}, {richtext::makeText(list.join(QLatin1Char(' ')))})});
    }

    frame::MemoryKeyValueStore storage;
    Suite suite{storage};
    MainWindow window{suite, {}};
};


} // namespace writer
