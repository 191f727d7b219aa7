#pragma once
// Shown instead of an editor when the address names no record: it says so and offers a
// new document of the page's type, so nothing typed is lost into a record that is not there.
#include <QWidget>

namespace frame {

struct FrameContext;

class MissingDocumentView : public QWidget
{
    Q_OBJECT
public:
    MissingDocumentView(FrameContext &frame, const QString &type, QWidget *parent = nullptr);
};

} // namespace frame
