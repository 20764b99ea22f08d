// The one pending fatal or final message, shown by the frame loop before it ends.
#pragma once

#include <cstddef>
#include <string>

#include "engine/vosh_sp.h"

// A printf format that the compiler has seen as a constant, so outside text can never be one.
class ConstantFormat {
  public:
    consteval ConstantFormat(const char* text) : text_(text) {}
    const char* Text() const { return text_; }

  private:
    const char* text_;
};

// Holds the one pending fatal or final message that the frame loop shows before it ends.
class ErrorMng {
  public:
    // Longest message kept; longer ones are cut on a Shift-JIS character boundary.
    static constexpr std::size_t kMaxMessageBytes = 255;

    static ErrorMng& GetInstance();

    ErrorMng(const ErrorMng&) = delete;
    ErrorMng& operator=(const ErrorMng&) = delete;
    virtual ~ErrorMng();

    // Makes the text, taken as it is, the pending message, replacing any earlier one.
    void Report(const std::string& text);
    // printf-style, for constant formats only; outside text goes in as a "%s" argument.
    void ReportFormat(ConstantFormat format, ...);

    bool HasPendingMessage() const;
    // The pending text, or an empty text when nothing is pending.
    std::string PendingMessage() const;
    // Shows the pending message in a message box and empties it; true when one was shown.
    bool ShowPendingMessage();

  private:
    ErrorMng();

    Vosh::sp<std::string> message_;
};
