#pragma once
// One real JVM per test process, started through the invocation API with the
// class path of the host variant the run names (--host-variant=; the
// recording host class by default), and readers of what the host recorded.

#include <jni.h>

#include <string>
#include <vector>

namespace jnitest {

// The host class variant the VM was started with: "full" (the recorder),
// "partial" (an older host lacking most methods) or "none" (no host class).
std::string hostVariant();
void setHostVariant(const std::string& variant);  // before the VM starts

// The process's VM, created on first use (null if it could not start, after
// a message on stderr) and the calling thread's env.
JavaVM* vm();
JNIEnv* env();

// One call the recorder saw: method name, signature, then the arguments.
using RecordedCall = std::vector<std::u16string>;
std::vector<RecordedCall> recordedCalls(JNIEnv* env);
void clearRecordedCalls(JNIEnv* env);

std::u16string toU16(JNIEnv* env, jstring s);

}  // namespace jnitest
