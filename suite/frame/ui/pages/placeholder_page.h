#pragma once
// The page of a route whose application is not built yet: its name, its icon and a way back.
#include <QWidget>

namespace frame {

struct FrameContext;
struct RouteMatch;

class PlaceholderPage : public QWidget
{
    Q_OBJECT
public:
    PlaceholderPage(FrameContext &frame, const RouteMatch &route, QWidget *parent = nullptr);
};

} // namespace frame
