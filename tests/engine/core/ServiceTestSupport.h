#pragma once
// Engine services as test fixtures hold them: made and published as the
// process-wide instance, and later replaced by an idle instance before they
// are deleted, so that nothing running afterwards reaches a deleted service.

#include <memory>
#include <utility>

namespace QuenzaEngine::TestSupport {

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
