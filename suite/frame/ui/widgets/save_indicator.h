#pragma once
// "Enregistrement…", "Enregistré" or "Non enregistré", following a RecordWriter.
#include "suite/frame/model/library/record_writer.h"

#include <QLabel>

namespace frame {

struct FrameContext;

class SaveIndicator : public QLabel
{
    Q_OBJECT
public:
    SaveIndicator(FrameContext &frame, RecordWriter &writer, QWidget *parent = nullptr);

private:
    void refresh();

    FrameContext &m_frame;
    RecordWriter &m_writer;
};

} // namespace frame
