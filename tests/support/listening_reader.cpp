#include "tests/support/listening_reader.h"

#include "framework/qt/impl.h"

std::vector<HeardEvent> heard;

void Listen(QAccessibleEvent* event) {
    QAccessibleInterface* iface = event->accessibleInterface();
    heard.push_back({event->type(), iface, iface ? iface->role() : QAccessible::NoRole,
                     iface ? iface->text(QAccessible::Name) : QString()});
}

std::vector<HeardEvent> HeardFor(QAccessible::Role role, QAccessible::Event type) {
    std::vector<HeardEvent> out;
    for (const HeardEvent& e : heard)
        if (e.Role == role && e.Type == type) out.push_back(e);
    return out;
}

ListeningReader::ListeningReader() {
    heard.clear();
    SetAnnouncementListenerForTests(&Listen);
}

ListeningReader::~ListeningReader() {
    SetAnnouncementListenerForTests(nullptr);
    heard.clear();
}
