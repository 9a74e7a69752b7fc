#include "framework/panel.h"

#include <QFrame>

#include "framework/qt/impl.h"

TPanel::TPanel(TComponent* AOwner) : TWinControl(AOwner, std::make_unique<TControlImpl>(new QFrame)) {
    auto* frame = static_cast<QFrame*>(NativeWidget(this));
    frame->setFrameStyle(QFrame::Panel | QFrame::Raised);
    frame->setLineWidth(1);
    frame->setAutoFillBackground(true);
    alignInset_ = 1;
}
