#pragma once
// The one instance of a replaceable service: made on first use by its factory (the real service),
// and put aside for another (a test double) with set(); set(nullptr) brings the real one back.
#include <memory>

namespace logven::platform {

template <typename Service>
class ServiceSlot {
 public:
  using Factory = std::unique_ptr<Service> (*)();
  explicit ServiceSlot(Factory factory) : factory_(factory) {}

  Service& get() {
    if (!service_) service_ = factory_();
    return *service_;
  }
  void set(std::unique_ptr<Service> service) { service_ = std::move(service); }

 private:
  Factory factory_;
  std::unique_ptr<Service> service_;
};

}  // namespace logven::platform
