// Which interface the transport claims, read off device records built by hand
// as the USB library publishes them.

#include <gtest/gtest.h>

#include <vector>

#include "core/programming/UsbEndpointWalk.h"

namespace lir {
namespace {

struct TSetting {
  std::uint8_t interfaceClass;
  std::uint8_t number;
  std::vector<std::pair<std::uint8_t, std::uint16_t>> endpoints;  // address, wMaxPacketSize
};

// A device record with one configuration per entry of configs, each with one
// interface whose alternate settings are given.
class TRecord {
 public:
  explicit TRecord(const std::vector<std::vector<TSetting>>& configs) {
    for (const auto& settings : configs) {
      std::vector<usb_interface_descriptor> alternates;
      for (const TSetting& s : settings) {
        auto& list = endpoints_.emplace_back();
        for (const auto& [address, size] : s.endpoints) {
          usb_endpoint_descriptor e{};
          e.bEndpointAddress = address;
          e.wMaxPacketSize = size;
          list.push_back(e);
        }
        usb_interface_descriptor d{};
        d.bInterfaceClass = s.interfaceClass;
        d.bInterfaceNumber = s.number;
        d.bNumEndpoints = static_cast<std::uint8_t>(list.size());
        d.endpoint = list.data();
        alternates.push_back(d);
      }
      settings_.push_back(std::move(alternates));
    }
    for (auto& alternates : settings_) {
      usb_interface i{};
      i.altsetting = alternates.data();
      i.num_altsetting = static_cast<int>(alternates.size());
      interfaces_.push_back(i);
    }
    for (std::size_t c = 0; c < interfaces_.size(); ++c) {
      usb_config_descriptor config{};
      config.bConfigurationValue = static_cast<std::uint8_t>(c + 1);
      config.bNumInterfaces = 1;
      config.interface = &interfaces_[c];
      configs_.push_back(config);
    }
    device_.descriptor.bNumConfigurations = static_cast<std::uint8_t>(configs_.size());
    device_.config = configs_.empty() ? nullptr : configs_.data();
  }
  const struct usb_device& device() const { return device_; }

 private:
  std::vector<std::vector<usb_endpoint_descriptor>> endpoints_;
  std::vector<std::vector<usb_interface_descriptor>> settings_;
  std::vector<usb_interface> interfaces_;
  std::vector<usb_config_descriptor> configs_;
  struct usb_device device_ {};
};

TEST(UsbEndpointWalk, VendorInterfaceWithBothEndpoints) {
  const TRecord record({{{0xFF, 3, {{0x81, 64}, {0x02, 512}}}}});
  const TVendorInterface found = findVendorInterface(record.device());
  EXPECT_TRUE(found.Found());
  EXPECT_EQ(found.ConfigurationValue, 1);
  EXPECT_EQ(found.InterfaceNumber, 3);
  EXPECT_EQ(found.OutPacketSize, 512);
}

TEST(UsbEndpointWalk, Refusals) {
  // 0x81 without 0x02 ends the walk with no packet size; other classes are
  // passed over; no configuration tree finds nothing.
  EXPECT_FALSE(findVendorInterface(TRecord({{{0xFF, 0, {{0x81, 64}}}}}).device()).Found());
  EXPECT_FALSE(findVendorInterface(TRecord({{{0x08, 0, {{0x81, 64}, {0x02, 64}}}}}).device()).Found());
  EXPECT_FALSE(findVendorInterface(TRecord({{{0xFF, 0, {{0x02, 64}}}}}).device()).Found());
  EXPECT_FALSE(findVendorInterface(TRecord({}).device()).Found());
  EXPECT_FALSE(findVendorInterface(TRecord({{{0xFF, 0, {{0x81, 64}, {0x02, 0}}}}}).device()).Found());
}

TEST(UsbEndpointWalk, FirstMatchInOrderWins) {
  // The second alternate setting, then a later configuration.
  const TRecord alternates({{{0x08, 0, {{0x81, 64}, {0x02, 64}}}, {0xFF, 1, {{0x02, 32}, {0x81, 64}}}}});
  EXPECT_EQ(findVendorInterface(alternates.device()).InterfaceNumber, 1);
  EXPECT_EQ(findVendorInterface(alternates.device()).OutPacketSize, 32);
  const TRecord configs({{{0x03, 0, {}}}, {{0xFF, 2, {{0x81, 64}, {0x02, 64}}}}, {{0xFF, 4, {{0x81, 64}, {0x02, 64}}}}});
  EXPECT_EQ(findVendorInterface(configs.device()).ConfigurationValue, 2);
  EXPECT_EQ(findVendorInterface(configs.device()).InterfaceNumber, 2);
}

}  // namespace
}  // namespace lir
