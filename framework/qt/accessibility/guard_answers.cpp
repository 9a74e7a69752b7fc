// SPDX-FileCopyrightText: 2026 Quarnholt Software
// SPDX-License-Identifier: GPL-3.0-or-later

#include "framework/qt/accessibility/guard_answers.h"

#include <QAccessible>
#include <QApplication>
#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QRect>
#include <QWidget>

#include "framework/qt/accessibility/readers.h"
#include "framework/qt/accessibility/text_boundaries.h"
#include "framework/qt/accessibility/text_extents.h"

namespace {

// One range of GetBoundedRanges' answer (always empty here).
struct BoundedRange {
    int start = 0;
    int end = 0;
    QString text;
    QDBusVariant data;
};
using BoundedRanges = QList<BoundedRange>;

QDBusArgument& operator<<(QDBusArgument& argument, const BoundedRange& range) {
    argument.beginStructure();
    argument << range.start << range.end << range.text << range.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, BoundedRange& range) {
    argument.beginStructure();
    argument >> range.start >> range.end >> range.text >> range.data;
    argument.endStructure();
    return argument;
}

}  // namespace

Q_DECLARE_METATYPE(BoundedRange)

namespace {

using namespace atspi;

// The widget an object belongs to: its own, or that of the nearest widget above it.
const QWidget* WidgetOf(QAccessibleInterface* iface) {
    for (int depth = 0; iface && depth < 64; ++depth, iface = iface->parent())
        if (auto* w = qobject_cast<QWidget*>(iface->object())) return w;
    return nullptr;
}

bool ActionAllowed(QAccessibleInterface* iface) {
    const QWidget* widget = WidgetOf(iface);
    return !widget || AssistiveActionAllowed(widget);
}

// The rectangle in the coordinates a caller asked for, as the bridge gives it.
QRect InCoordinates(QAccessibleInterface* iface, QRect rect, uint coordType) {
    QAccessibleInterface* upper = nullptr;
    if (coordType == kWindow) {
        for (upper = iface; upper && upper->role() != QAccessible::Window && upper->role() != QAccessible::Dialog;)
            upper = upper->parent();
    } else if (coordType == kParent) {
        upper = iface->parent();
    }
    if (upper) rect.translate(-upper->rect().topLeft());
    return rect;
}

QAccessible::TextBoundaryType BoundaryOf(uint type) {
    switch (type) {
        case kCharBoundary: return QAccessible::CharBoundary;
        case kWordStart:
        case kWordEnd: return QAccessible::WordBoundary;
        case kSentenceStart:
        case kSentenceEnd: return QAccessible::SentenceBoundary;
        default: return QAccessible::LineBoundary;
    }
}

}  // namespace

// What the bridge would ask for the actions of an object: its own, and for a value the
// steps up and down.
QStringList ActionNames(QAccessibleInterface* iface) {
    QStringList names;
    if (QAccessibleActionInterface* actions = iface->actionInterface()) names = actions->actionNames();
    if (iface->valueInterface()) {
        for (const QString& step :
             {QAccessibleActionInterface::increaseAction(), QAccessibleActionInterface::decreaseAction()})
            if (!names.contains(step)) names.append(step);
    }
    return names;
}

ObjectFacts FactsOf(QAccessibleInterface* target, const QStringList& interfaces) {
    ObjectFacts facts;
    facts.interfaces = interfaces;
    if (QAccessibleTextInterface* text = target->textInterface()) {
        facts.text = true;
        facts.characters = text->characterCount();
    }
    facts.editableText = target->editableTextInterface() != nullptr;
    facts.actions = static_cast<int>(ActionNames(target).size());
    facts.value = target->valueInterface() != nullptr;
    if (QAccessibleTableInterface* table = target->tableInterface()) {
        facts.table = true;
        facts.rows = table->rowCount();
        facts.columns = table->columnCount();
    }
#if QT_VERSION >= QT_VERSION_CHECK(6, 5, 0)
    if (QAccessibleSelectionInterface* selection = target->selectionInterface()) {
        facts.selection = true;
        facts.children = target->childCount();
        facts.selectedChildren = selection->selectedItemCount();
    }
#endif
    facts.actionAllowed = ActionAllowed(target);
    return facts;
}

void DoActionLater(QAccessibleInterface* target, const QString& action) {
    const QAccessible::Id id = QAccessible::uniqueId(target);
    QMetaObject::invokeMethod(
        qApp,
        [id, action] {
            QAccessibleInterface* iface = QAccessible::accessibleInterface(id);
            if (!iface || !iface->isValid() || !iface->actionInterface() || !ActionAllowed(iface)) return;
            iface->actionInterface()->doAction(action);
        },
        Qt::QueuedConnection);
}

QList<QVariant> OwnTextAnswer(QAccessibleInterface* object, const BusCall& call) {
    QAccessibleTextInterface* text = object->textInterface();
    const QList<QVariant>& args = call.arguments;
    if (call.member == QLatin1String("GetRangeExtents")) {
        // The characters of the range that lie in the text: in one walk where the text
        // finds its range's box itself, else one by one.
        const TextRange range = ClampedRange(args.at(0).toInt(), args.at(1).toInt(), text->characterCount());
        if (range.end <= range.start) return {-1, -1, 0, 0};
        QRect rect;
        if (auto* boxes = dynamic_cast<const RangeBoxInterface*>(text)) {
            rect = boxes->rangeRect(range.start, range.end);
        } else {
            for (int i = range.start; i < range.end; ++i) rect |= text->characterRect(i);
        }
        rect = InCoordinates(object, rect, args.at(2).toUInt());
        return {rect.x(), rect.y(), rect.width(), rect.height()};
    }
    // The piece of the text at, before or after an offset, found without the toolkit's search.
    const QString all = text->text(0, text->characterCount());
    const int offset = args.at(0).toInt();
    const QAccessible::TextBoundaryType type = BoundaryOf(args.at(1).toUInt());
    int start = -1;
    int end = -1;
    QString piece;
    if (call.member == QLatin1String("GetTextAtOffset"))
        piece = TextAtOffset(all, offset, type, &start, &end);
    else if (call.member == QLatin1String("GetTextBeforeOffset"))
        piece = TextBeforeOffset(all, offset, type, &start, &end);
    else
        piece = TextAfterOffset(all, offset, type, &start, &end);
    return {piece, start, end};
}

QVariant EmptyBoundedRanges() { return QVariant::fromValue(BoundedRanges()); }

void RegisterGuardAnswerTypes() {
    qDBusRegisterMetaType<BoundedRange>();
    qDBusRegisterMetaType<BoundedRanges>();
}
