#pragma once
// Engine services as test fixtures hold them. ScopedService publishes a
// service for the length of a scope and then puts back what its holder held
// before (nothing included). The older pair Publish and Retire makes and
// publishes a service, and later replaces it by an idle instance before it is
// deleted, so that nothing running afterwards reaches a deleted service.

#include <memory>
#include <utility>

namespace QuenzaEngine::TestSupport {

// A service published through the holder `Holder` (the service's own type
// unless it is reached through a base) while this object lives.
template <class Service, class Holder = Service>
class ScopedService {
public:
    template <class... Arguments>
    explicit ScopedService(Arguments&&... arguments)
        : previous(Holder::GetInstance()),
          service(std::make_unique<Service>(std::forward<Arguments>(arguments)...)) {
        Holder::GetInstance(service.get());
    }
    // Deletes the service, then the holder holds again what it held before.
    ~ScopedService() {
        service.reset();
        if (previous != nullptr) {
            Holder::GetInstance(previous);
        } else {
            Holder::ClearInstance();
        }
    }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    Service* get() const { return service.get(); }
    Service* operator->() const { return service.get(); }
    Service& operator*() const { return *service; }

private:
    Holder* previous;
    std::unique_ptr<Service> service;
};

// A new service, published as the instance its users reach.
template <class Service, class... Arguments>
std::unique_ptr<Service> Publish(Arguments&&... arguments) {
    auto service = std::make_unique<Service>(std::forward<Arguments>(arguments)...);
    Service::GetInstance(service.get());
    return service;
}

// Publishes an idle service of the kind in its place, then deletes it.
template <class Service>
void Retire(std::unique_ptr<Service>& service) {
    static Service* idle = new Service();
    Service::GetInstance(idle);
    service.reset();
}

}  // namespace QuenzaEngine::TestSupport
