// A data model that reads and runs through another one and keeps the match and sync calls to itself: the base of
// the tests' models that change one answer of the shipped or fixture model.
#pragma once
#include <string>

#include "metagame/client/data_model/data_model.h"

namespace orvo::test {

class WrappedDataModel : public IDataModel {
public:
    explicit WrappedDataModel(IDataModel& inner) : _inner(inner) {}
    MetaModelSnapshot Current() const override { return _inner.Current(); }
    Observable<MetaModelSnapshot> Updates() const override { return _inner.Updates(); }
    const IConfigSource& Configs() const override { return _inner.Configs(); }
    IDataModelOperations& Ops() override { return _inner.Ops(); }
    IAnalytics& Analytics() override { return _inner.Analytics(); }
    bool HasConfigChanged() const override { return false; }
    void StartMatch(const std::string& id, bool dedicated) override { _inner.StartMatch(id, dedicated); }
    Task<> EndMatch(PlayerEndMatchStats, std::string, bool) override { co_return; }
    Task<> SyncUserData() override { co_return; }
    Task<> SetDataCollectionData(DataCollectionPopupResults) override { co_return; }
    const std::string& EnvironmentName() const override { return _inner.EnvironmentName(); }

protected:
    IDataModel& _inner;
};

}  // namespace orvo::test
