#pragma once
// Shared by the widget tests: what the framework would have shown in message boxes,
// and a few helpers to drive the real widgets.

#include <string>
#include <vector>

struct ReportedMessage {
    std::string Title;
    std::string Text;
};

// Every message box the framework was asked to show, oldest first.
extern std::vector<ReportedMessage> ReportedMessages;
