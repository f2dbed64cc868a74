// Information messages recorded instead of shown, for as long as the
// recorder lives; the earlier handler comes back afterwards.
#pragma once

#include "grid/message_box.h"

#include <QString>
#include <vector>

class RecordedMessages {
public:
    RecordedMessages() : previous_(torvex::SetInformationHandler(&Record)) { Store().clear(); }
    ~RecordedMessages() { torvex::SetInformationHandler(previous_); }
    RecordedMessages(const RecordedMessages&) = delete;
    RecordedMessages& operator=(const RecordedMessages&) = delete;

    const std::vector<QString>& All() const { return Store(); }

private:
    static std::vector<QString>& Store() {
        static std::vector<QString> messages;
        return messages;
    }
    static void Record(QWidget*, const QString& text) { Store().push_back(text); }

    torvex::InformationHandler previous_;
};
