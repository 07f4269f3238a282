#pragma once
// The one instance of a replaceable service: made on first use by its factory (the real service),
// and put aside for another (a test double) with set(); set(nullptr) brings the real one back.
// A slot is a constinit global of the service's file, ready before any code runs:
//   constinit ServiceSlot<Folders> slot(makeService<Folders, XdgFolders>);
#include <memory>

namespace logven::platform {

template <typename Service>
class ServiceSlot {
 public:
  using Factory = std::unique_ptr<Service> (*)();
  constexpr explicit ServiceSlot(Factory factory) : factory_(factory) {}

  Service& get() {
    if (!service_) service_ = factory_();
    return *service_;
  }
  void set(std::unique_ptr<Service> service) { service_ = std::move(service); }

 private:
  Factory factory_;
  std::unique_ptr<Service> service_;
};

// The factory of a real service made with its default constructor.
template <typename Service, typename Real>
std::unique_ptr<Service> makeService() {
  return std::make_unique<Real>();
}

}  // namespace logven::platform
