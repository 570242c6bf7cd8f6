/*
 * Collects reported events in a buffer and moves them to the journal in batches. ReportEvent only
 * appends, stamping the scene's current time; SendEventsBuffer and the destructor both drain
 * through WriteBuffer, which removes just what was written. The activation flag gates
 * SendEventsBuffer but not the destructor. Activate writes its own line straight to the journal
 * and leaves the buffer alone, so events held from before it appear after the activation line,
 * with their earlier times.
 */
#include "engine/services/AppMetricaKit.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "engine/object/Scene.h"
#include "engine/services/AnalyticsJournal.h"

namespace engine {
namespace {

constexpr const char* kAppMetricaKit = "AppMetrica";

}  // namespace

AppMetricaKit::AppMetricaKit(AnalyticsJournal& journal, Scene& scene)
    : _journal(journal), _scene(scene) {}

AppMetricaKit::~AppMetricaKit() {
    if (Status written = WriteBuffer(); !written) {
        // WriteBuffer has already dropped the written events, so the size counts only those that
        // did not reach the journal.
        _scene.GetLog().Error(
            fmt::format("AppMetrica: {}; {} events lost at exit", written.Error(), _buffer.size()));
    }
}

Status AppMetricaKit::Activate(const AppMetricaConfig& config) {
    // Checked before the key, so a repeated call succeeds even with an empty one.
    if (_activated) {
        _scene.GetLog().Warning("AppMetrica: Activate called again; the first activation stays");
        return Success();
    }
    if (config.apiKey.empty()) {
        return Failure("AppMetrica cannot be activated without an API key");
    }
    const std::string redacted = RedactKey(config.apiKey);
    AnalyticsRecord record{
        kAppMetricaKit, "activate", std::nullopt, {{"api_key", redacted}}, _scene.GetTime().time};
    if (Status written = _journal.Append(record); !written) {
        return Failure(
            fmt::format("AppMetrica activation could not be journaled: {}", written.Error()));
    }
    // Set only once the line is in the journal, so a failed activation can simply be tried again.
    _activated = true;
    _scene.GetLog().Info(fmt::format("AppMetrica activated with API key {}", redacted));
    return Success();
}

void AppMetricaKit::ReportEvent(std::string_view name, AnalyticsParams params) {
    if (!_activated) {
        _scene.GetLog().Warning(fmt::format(
            "AppMetrica: event '{}' reported before Activate; it is held until activation", name));
    }
    _buffer.push_back(AnalyticsRecord{kAppMetricaKit, std::string(name), std::nullopt,
                                      std::move(params), _scene.GetTime().time});
}

void AppMetricaKit::SendEventsBuffer() {
    if (!_activated) {
        if (!_buffer.empty()) {
            _scene.GetLog().Warning(
                fmt::format("AppMetrica: SendEventsBuffer before Activate; {} events stay held",
                            _buffer.size()));
        }
        return;
    }
    if (Status written = WriteBuffer(); !written) {
        _scene.GetLog().Error(fmt::format("AppMetrica: {}; {} events stay held for the next send",
                                          written.Error(), _buffer.size()));
    }
}

std::string AppMetricaKit::RedactKey(std::string_view apiKey) {
    if (apiKey.empty()) {
        return "(none)";
    }
    // Sizes are in bytes: a key of 8 shows nothing of itself, while "abcdefghi" with 9 shows as
    // "abcd…".
    if (apiKey.size() <= 8) {
        return "…";
    }
    return fmt::format("{}…", apiKey.substr(0, 4));
}

Status AppMetricaKit::WriteBuffer() {
    std::size_t written = 0;
    Status status = Success();
    while (written < _buffer.size()) {
        status = _journal.Append(_buffer[written]);
        if (!status) {
            // Leaves before the count goes up, so the failed record stays at the front of the
            // buffer. With five held and the third failing, written is 2 and three remain.
            break;
        }
        ++written;
    }
    // Erasing once after the loop shifts the remaining records a single time. An empty buffer
    // passes through here unchanged and gives success.
    _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(written));
    return status;
}

}  // namespace engine
