#include "engine/error_mng.h"

#include <cstdarg>

#include "kit/crt.h"
#include "kit/win32.h"

namespace {

// Cuts a text longer than the limit to the longest run of whole characters that fits.
std::string FitMessage(const char* text) {
    std::string message(text);
    if (message.size() <= ErrorMng::kMaxMessageBytes) {
        return message;
    }
    std::size_t end = 0;
    for (;;) {
        const std::size_t step = IsSjisLeadByte(static_cast<unsigned char>(message[end])) ? 2 : 1;
        if (end + step > ErrorMng::kMaxMessageBytes) {
            break;
        }
        end += step;
    }
    message.resize(end);
    return message;
}

}  // namespace

ErrorMng& ErrorMng::GetInstance() {
    static ErrorMng instance;
    return instance;
}

ErrorMng::ErrorMng() = default;

ErrorMng::~ErrorMng() = default;

void ErrorMng::Report(const std::string& text) {
    message_.Reset(new std::string(FitMessage(text.c_str())));
}

void ErrorMng::ReportFormat(ConstantFormat format, ...) {
    // One byte more than a message may keep shows whether the text runs past the limit.
    char buffer[kMaxMessageBytes + 2];
    va_list arguments;
    va_start(arguments, format);
    vsprintf_s(buffer, sizeof buffer, format.Text(), arguments);
    va_end(arguments);
    message_.Reset(new std::string(FitMessage(buffer)));
}

bool ErrorMng::HasPendingMessage() const {
    return static_cast<bool>(message_);
}

std::string ErrorMng::PendingMessage() const {
    return message_ ? *message_ : std::string();
}

bool ErrorMng::ShowPendingMessage() {
    if (!message_) {
        return false;
    }
    MessageBoxA(nullptr, message_->c_str(), "", MB_OK);
    message_.Reset(nullptr);
    return true;
}
