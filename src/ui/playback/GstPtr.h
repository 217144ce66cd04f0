/*
 * Deleters that let std::unique_ptr free each GStreamer or GLib object with its matching release
 * call, and aliases that pair each pointee type with its deleter.
 */
#pragma once

#include <gst/gst.h>
#include <memory>

// Owning pointers for the GLib and GStreamer objects the player holds or receives.
struct GstObjectUnref {
    // Takes any GstObject, so ElementPtr and BusPtr share it.
    void operator()(gpointer object) const { gst_object_unref(object); }
};
struct GstMessageUnref {
    void operator()(GstMessage* message) const { gst_message_unref(message); }
};
struct GErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
struct GFree {
    void operator()(gpointer memory) const { g_free(memory); }
};

using ElementPtr = std::unique_ptr<GstElement, GstObjectUnref>;
using BusPtr = std::unique_ptr<GstBus, GstObjectUnref>;
using MessagePtr = std::unique_ptr<GstMessage, GstMessageUnref>;
using ErrorPtr = std::unique_ptr<GError, GErrorFree>;
using CharPtr = std::unique_ptr<gchar, GFree>;
