// A media channel of the window (MMControl1 to MMControl3): an invisible element with a stored
// device type and file name, driven by commands. It keeps no sound state of its own: mode,
// position and length are the device's, read afresh each time.
#pragma once

#include <cstdint>
#include <string>

#include "ui/MediaDevice.h"

namespace zen {

class Trace;

class MediaChannel {
 public:
  MediaChannel(std::string name, int number, DeviceType type, std::string file_name,
               MediaDevice& device, Trace& trace);

  const std::string& Name() const { return name_; }
  int Number() const { return number_; }
  DeviceType Type() const { return type_; }
  const std::string& FileName() const { return file_name_; }
  void SetFileName(std::string file_name) { file_name_ = std::move(file_name); }

  void Open();
  void Play();
  void Pause();
  void Stop();
  void Close();
  void SetFrom(std::int64_t from);

  int Mode() const;
  std::int64_t Position() const;
  std::int64_t Length() const;

 private:
  std::string name_;
  int number_;
  DeviceType type_;
  std::string file_name_;
  MediaDevice& device_;
  Trace& trace_;
};

}  // namespace zen
