// Every source of the case, read from "sourcedata.dat", handed out by id.
#pragma once

#include <cstdint>
#include <map>

#include "engine/vosh_sp.h"
#include "model/source.h"

class DatReader;

// Sources by id.
using SourceTable = std::map<std::int32_t, Vosh::sp<Source>>;

// Every source of the case, read once from "sourcedata.dat" and handed out by id.
class SourceList {
  public:
    SourceList();
    virtual ~SourceList();

    // Reads "sourcedata.dat" in the "data" folder. A file that does not open or that is damaged
    // is reported through ErrorMng and adds nothing.
    void Load();
    Vosh::sp<Source> GetSource(std::int32_t id);
    void CopyStartSources(SourceTable& owned);
    void ClearNewMarks();

    SourceTable sources;

  private:
    static Vosh::sp<Source> ReadSource(DatReader& reader);
};
