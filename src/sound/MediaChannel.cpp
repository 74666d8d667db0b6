/*
 * Forwards each command to the device under this channel's number, after writing it to the trace.
 * Tracing first puts the command's line ahead of whatever the device call sets off. Mode, Position
 * and Length go straight to the device and leave no trace line, so they can be polled freely.
 */
#include "sound/MediaChannel.h"

#include "ui/Trace.h"

namespace zen {

MediaChannel::MediaChannel(std::string name, int number, DeviceType type, std::string file_name,
                           MediaDevice& device, Trace& trace)
    : name_(std::move(name)),
      number_(number),
      type_(type),
      file_name_(std::move(file_name)),
      device_(device),
      trace_(trace) {}

void MediaChannel::Open() {
  trace_.Media(name_, "open", file_name_);
  // The only call that passes on the file name. A name set while the channel is open appears in
  // the trace at once but reaches the device at the next Open.
  device_.Open(number_, type_, file_name_);
}

void MediaChannel::Play() {
  trace_.Media(name_, "play", file_name_);
  device_.Play(number_);
}

void MediaChannel::Pause() {
  trace_.Media(name_, "pause", file_name_);
  device_.Pause(number_);
}

void MediaChannel::Stop() {
  trace_.Media(name_, "stop", file_name_);
  device_.Stop(number_);
}

void MediaChannel::Close() {
  trace_.Media(name_, "close", file_name_);
  device_.Close(number_);
}

void MediaChannel::SetFrom(std::int64_t from) {
  trace_.Media(name_, "from", file_name_);
  device_.SetFrom(number_, from);
}

int MediaChannel::Mode() const {
  return device_.Mode(number_);
}

std::int64_t MediaChannel::Position() const {
  return device_.Position(number_);
}

std::int64_t MediaChannel::Length() const {
  return device_.Length(number_);
}

}  // namespace zen
