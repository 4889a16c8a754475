#pragma once
// Engine services as test fixtures hold them. ScopedService publishes a
// service for the length of a scope and then puts back what its holder held
// before (nothing included), so that nothing running afterwards reaches a
// deleted service. A fixture that makes its services in SetUp declares them
// empty and fills them there with Emplace or Adopt (or Lend, for a service
// that something else owns); it ends them in the reverse order with Reset
// (or leaves that to its own destruction).

#include <memory>
#include <utility>

namespace QuenzaEngine::TestSupport {

// A service published through the holder `Holder` (the service's own type
// unless it is reached through a base) while this object holds it.
template <class Service, class Holder = Service>
class ScopedService {
public:
    // Holds nothing and publishes nothing until Emplace or Adopt.
    ScopedService() = default;
    // Makes the service from the arguments and publishes it.
    template <class First, class... Rest>
    explicit ScopedService(First&& first, Rest&&... rest) {
        Emplace(std::forward<First>(first), std::forward<Rest>(rest)...);
    }
    // Deletes the service, then the holder holds again what it held before.
    ~ScopedService() { Reset(); }
    ScopedService(const ScopedService&) = delete;
    ScopedService& operator=(const ScopedService&) = delete;

    // Makes a service from the arguments and publishes it in place of the
    // one held so far (which is ended first).
    template <class... Arguments>
    Service& Emplace(Arguments&&... arguments) {
        Reset();
        return Publish(std::make_unique<Service>(std::forward<Arguments>(arguments)...));
    }
    // Takes over a service made elsewhere (of the kind or one derived from
    // it) and publishes it in place of the one held so far.
    template <class Made>
    Made& Adopt(std::unique_ptr<Made> made) {
        Reset();
        Made& reference = *made;
        Publish(std::move(made));
        return reference;
    }
    // Publishes a service that something else owns, until Reset; it must
    // outlive this publication.
    Service& Lend(Service& lent) {
        Reset();
        previous = Holder::GetInstance();
        service = &lent;
        Holder::GetInstance(service);
        return lent;
    }
    // Deletes the service held (if any, and if owned) while it is still
    // published, then the holder holds again what it held before.
    void Reset() {
        if (service == nullptr) {
            return;
        }
        owned.reset();
        service = nullptr;
        if (previous != nullptr) {
            Holder::GetInstance(previous);
        } else {
            Holder::ClearInstance();
        }
        previous = nullptr;
    }

    Service* get() const { return service; }
    Service* operator->() const { return service; }
    Service& operator*() const { return *service; }
    explicit operator bool() const { return service != nullptr; }

private:
    Service& Publish(std::unique_ptr<Service> made) {
        previous = Holder::GetInstance();
        owned = std::move(made);
        service = owned.get();
        Holder::GetInstance(service);
        return *service;
    }

    Holder* previous = nullptr;
    std::unique_ptr<Service> owned;
    Service* service = nullptr;
};

}  // namespace QuenzaEngine::TestSupport
