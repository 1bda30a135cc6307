// A stand-in for the app's host class: each of the six static methods the game
// calls records its name, its signature and the exact strings it received.
// Look-alike overloads record a wrong-signature call, so a bridge that asks
// for the wrong signature is caught rather than silently served.
package jp.kvo.corvel.app.yarrowfell;

import java.util.ArrayList;
import java.util.List;

public final class YarrowfellProject {
    private static final List<String[]> calls = new ArrayList<>();

    private YarrowfellProject() {}

    private static void record(String... entry) {
        synchronized (calls) {
            calls.add(entry);
        }
    }

    // The six methods of the bridge.
    public static void openTweetDialog(String text) {
        record("openTweetDialog", "(Ljava/lang/String;)V", text);
        if ("please throw".equals(text)) throw new IllegalStateException("the host failed");
    }

    public static void openSite(String url) {
        record("openSite", "(Ljava/lang/String;)V", url);
    }

    public static void loadAdmobInterstitial() {
        record("loadAdmobInterstitial", "()V");
    }

    public static void showAdmobInterstitial() {
        record("showAdmobInterstitial", "()V");
    }

    public static void showScoreCenter(String boardId) {
        record("showScoreCenter", "(Ljava/lang/String;)V", boardId);
    }

    public static void postScoreCenter(String boardId, String score) {
        record("postScoreCenter", "(Ljava/lang/String;Ljava/lang/String;)V", boardId, score);
    }

    // Overloads a wrong signature would reach.
    public static void openTweetDialog(String text, String extra) {
        record("openTweetDialog", "(Ljava/lang/String;Ljava/lang/String;)V", text, extra);
    }

    public static void openSite() {
        record("openSite", "()V");
    }

    public static void loadAdmobInterstitial(String unit) {
        record("loadAdmobInterstitial", "(Ljava/lang/String;)V", unit);
    }

    public static void showScoreCenter() {
        record("showScoreCenter", "()V");
    }

    public static void postScoreCenter(String boardId, int score) {
        record("postScoreCenter", "(Ljava/lang/String;I)V", boardId, Integer.toString(score));
    }

    // Read back by the test.
    public static int callCount() {
        synchronized (calls) {
            return calls.size();
        }
    }

    public static String[] call(int index) {
        synchronized (calls) {
            return calls.get(index);
        }
    }

    public static void clear() {
        synchronized (calls) {
            calls.clear();
        }
    }

    public static String threadName() {
        return Thread.currentThread().getName();
    }

    public static boolean threadExists(String name) {
        for (Thread t : Thread.getAllStackTraces().keySet()) {
            if (t.getName().equals(name)) return true;
        }
        return false;
    }
}
